// The code generator: writes an open project as the four Win32 C++ sources
// "WinFrames.h", "wfCallbacks.h", "resources.rc" and "main.cpp".
//
// The working state (header, code, callbacks, special-init and used-definition
// lists, owner-window name, ID counter) is one output object, Output(),
// shared by every generator object; one generation runs at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "BigBlocks.h"
#include "FrameWinClasses.h"

// A design the generator refuses (before any file is written), or a generated
// file that cannot be read or written.
class CodeGenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// How every refusal of a design ends.
inline constexpr char kNotWritten[] = " No code was written.";

// ------------------------------------------------------------ module state

// Generated lines end to end in large pieces of text, each line followed by
// the CR LF it is written with: a list of hundreds of thousands of lines costs
// its characters and one small entry a line, not a string apiece, and goes
// out to its file piece by piece. Lines read back as views into the pieces,
// valid until the list is cleared.
class TLineList {
public:
    class const_iterator {
    public:
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        const_iterator() = default;
        const_iterator(const TLineList* list, size_t at) : list_(list), at_(at) {}
        std::string_view operator*() const { return (*list_)[at_]; }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }

    private:
        const TLineList* list_ = nullptr;
        size_t at_ = 0;
    };
    using iterator = const_iterator;
    using value_type = std::string_view;

    void push_back(std::string_view line);
    // Room for this many lines' entries (their text comes in pieces).
    void reserve(size_t lines) { entries_.reserve(lines); }
    void clear();
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    std::string_view operator[](size_t i) const;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, entries_.size()}; }
    // Every line followed by CR LF, as the file holds them, in a few pieces.
    const std::vector<TBigString>& Pieces() const { return pieces_; }
    // A copy as strings, for callers that take a string list.
    operator TStringList() const;
    bool operator==(const TStringList& lines) const;

private:
    struct Entry {
        uint32_t piece;   // index in pieces_
        uint32_t offset;  // where the line starts in its piece
    };
    std::vector<TBigString> pieces_;
    std::vector<Entry, TBigBlockAllocator<Entry>> entries_;
};

// The icon identifier of every generated program.
inline constexpr int32_t kMainIconId = 201;
// First value of the "#define ID_" counter in every generation.
inline constexpr int32_t kFirstId = 300;

// What one generation writes, and the counters it writes with.
struct TCodeOutput {
    TLineList Header;     // "WinFrames.h" before the separator
    TLineList Code;       // "WinFrames.h" after it
    TLineList Callbacks;  // "wfCallbacks.h"
    TStringList SpecialInit;
    TCntrlList UsedDefinitions{false};  // references only, never frees a definition
    std::string OwnerWindow = "HWND_DESKTOP";
    int32_t IdCounter = kFirstId;

    // Back to the state before a generation: the one place it is emptied.
    void Clear();
};
TCodeOutput& Output();

void AddHeaderLine(std::string_view text);
void AddCodeLine(std::string_view text);
void AddCallbackLine(std::string_view text);
// "//" + 49 "=" + " " + text.
void HeaderBanner(const std::string& text);
void CodeBanner(const std::string& text);
std::string BannerLine(const std::string& text);

// ------------------------------------------------------------ output files

// The list as file bytes: every item followed by CR LF (the TStringList
// form is in StrUtils.h).
std::string JoinLines(const TLineList& lines);
// Both write through the safe writer (SafeFile.h), so a failed write never
// destroys the old file; they throw CodeGenError naming the file.
void SaveBytesToFile(const std::filesystem::path& path, const std::string& bytes);
void SaveLinesToFile(const TStringList& lines, const std::filesystem::path& path);
void SaveLinesToFile(const TLineList& lines, const std::filesystem::path& path);
// Folder of the project file (empty for a never-saved project: the working
// folder) joined with the file name.
std::filesystem::path OutputPath(const TwfProject* project, const std::string& fileName);

// --------------------------------------------------------- program skeleton

// The 159 lines of the four string functions, into the header list.
void WriteHelperFunctions();
// The six lines at the start of the callbacks list.
void WriteInitCodeStub();
// The 71 lines of "main.cpp".
TStringList MainCppLines();

// ------------------------------------------------------------------- menus

void WriteMenuItem(const TWinMenuItem* item, int32_t index);

class TCodeMainMenu {
public:
    explicit TCodeMainMenu(TWinFrame* frame);
    virtual ~TCodeMainMenu();
    TCodeMainMenu(const TCodeMainMenu&) = delete;
    TCodeMainMenu& operator=(const TCodeMainMenu&) = delete;

    TWinFrame* frame = nullptr;

    void WriteMenuIds(int32_t& counter);
    void WriteMenuHandles();
    void WriteMenuPrototype();
    void WriteMenuCode();
    std::string GetCreateCall() const;
};

class TCodePopUp {
public:
    explicit TCodePopUp(TwfProject* project);
    virtual ~TCodePopUp();
    TCodePopUp(const TCodePopUp&) = delete;
    TCodePopUp& operator=(const TCodePopUp&) = delete;

    TwfProject* project = nullptr;

    void SetProject(TwfProject* p) { project = p; }
    void WritePopupIds(int32_t& counter);
    void WritePopupHandles();
    void WritePopupStruct();
    void WritePopupPrototypes();
    void WritePopupCode();
    std::string GetCreateCall() const;
    void CountPopupOwners(const Tcomp* control, int32_t& counter) const;
    void WritePopupEntries(const Tcomp* control, int32_t& entry);
};

// ------------------------------------------------------------ tab controls

// Gives every tab control and tab page of the project its tab index.
void NumberTabs(TwfProject* project);
// Entries of TabControlStruct.gbox: 30, or the largest page count of the
// project when a tab control holds more pages.
int32_t TabPageSlots(const TwfProject* project);

class TCodeTabControl {
public:
    explicit TCodeTabControl(TWinFrame* frame);
    virtual ~TCodeTabControl();
    TCodeTabControl(const TCodeTabControl&) = delete;
    TCodeTabControl& operator=(const TCodeTabControl&) = delete;

    TWinFrame* frame = nullptr;
    bool hasTabControls = false;

    void WriteTabStructType(int32_t pageSlots = 30);
    void WriteTabIds(int32_t& counter);
    void WriteTabHandles();
    void WriteTabHeader();
    void WriteTabCode();
    void CountTabControls(const Tcomp* control, int32_t& counter);
};

// ------------------------------------------------------- template expansion

// ReplaceAll (every occurrence, left to right, inserted text not searched
// again) is the model's, shared with the preview and the project writer.
std::string DoubleBackslashes(const std::string& text);
std::string ExpandPlaceholders(const Tcomp* control, const std::string& text, bool inTabPage);
std::string ExpandUserVariables(const Tcomp* control, const std::string& text);
// ExpandPlaceholders, then ExpandUserVariables; in children code then every
// "$child$" replaced by the child's name.
std::string ExpandTemplate(const Tcomp* control, const std::string& text, bool inTabPage,
                           const std::string* child = nullptr);
// ExpandTemplate for a create template: a placeholder that stands inside one
// of its string literals gets its value C-escaped (ExpandInCode), and no
// trigraph is left in its literals, where a value meets the template's text.
std::string ExpandCreateTemplate(const Tcomp* control, const std::string& text, bool inTabPage);

// A text placed inside a C string literal: every backslash, double quote and
// line break (LF, CR) written as its C escape, and every "?" that follows
// another one as "\?", so no trigraph forms; nothing else changes.
std::string CEscape(std::string_view text);
// In C code, every "?" that follows another one inside a string literal
// becomes "\?"; the rest stays.
void BreakTrigraphs(std::string& code);
// The pieces of C code in order: the insides of string literals (between
// their quotes; a literal left open ends with its line) and the rest (code,
// character literals, comments).
struct CodePiece {
    size_t begin, end;
    bool literal;
};
std::vector<CodePiece> SplitStringLiterals(std::string_view code);
// The table expanded over C code as its passes, except that a token standing
// inside a string literal of the code gets its value C-escaped; a value that
// takes a token's place takes its place in a literal or outside too.
std::string ExpandInCode(std::string_view code, std::span<const TokenValue> table);

// -------------------------------------------------------------- frame code

// The window class name of every frame, in order: frame name + "Win", with a
// number added when an earlier frame has that class name in other letter
// case (Windows compares class names without case). Made once a generation.
std::vector<std::string> FrameClassNames(const TWinFrameList& frames);

class TCodeFrame {
public:
    explicit TCodeFrame(TWinFrame* frame);
    virtual ~TCodeFrame();
    TCodeFrame(const TCodeFrame&) = delete;
    TCodeFrame& operator=(const TCodeFrame&) = delete;

    TCodeMainMenu* mainMenuGen = nullptr;  // owned
    TCodeTabControl* tabGen = nullptr;     // owned
    TWinFrame* frame = nullptr;
    TwfProject* project = nullptr;
    std::string className;  // the frame's window class (FrameClassNames)

    // The frame to write next, with its window class: the driver makes the
    // classes of all frames at once.
    void SetFrame(TWinFrame* f, std::string windowClass);
    void WriteFrame();
    void WriteInitialize();
    std::string CreationRoutine() const;

    // Controls.
    void WriteControls();
    void WriteControlIds(const Tcomp* control, int32_t& counter);
    void WriteControlHandles(const Tcomp* control);
    void WriteControlPrototypes(const Tcomp* control);
    void WriteInitCodePrototypes(const Tcomp* control);
    void WriteControlCode(const Tcomp* control, bool inTabPage);
    void WriteControlCreate(const Tcomp* control, bool inTabPage);
    void WriteInitCodeProcs(const Tcomp* control);
    void WriteTooltipCode(const Tcomp* control);
    void WriteCreateCalls(const Tcomp* control);
    void WriteTooltipHandle(const Tcomp* control);
    void WriteSpecialCode(const Tcomp* control, TStringList& list);

    // Window procedure and forwarding procedure, export variant.
    void WriteCallback();
    void WriteForwardProc();
};

// ------------------------------------------ window procedures, Update Code

// The window-procedure body of a frame; guarded selects the update variant's
// brush line.
TStringList WindowProcLines(const std::string& frameName, bool guarded);
TStringList ForwardProcLines(const std::string& frameName);
// Appends the update variant of both procedures of the frame.
void WriteCallbackInto(TStringList& list, const TWinFrame* frame);
// content holds the bytes of "wfCallbacks.h"; for every frame whose window
// procedure it lacks (case-insensitive search), the procedures are appended
// and the file is saved at once. Existing bytes are never changed. Answers
// the number of frames appended.
int32_t AddMissingCallbacks(std::string& content, const std::filesystem::path& fileName,
                            const TwfProject* project);

// ---------------------------------------------------------------- driver

// Throws CodeGenError, naming the frame or control and its row, when a
// control-list variable or a popup binding names nothing the program makes,
// or when rows the controls' code uses as values (a number, a colour, a
// style) are empty or blank: one refusal names them all (the first ten).
void CheckRows(TwfProject* project);
// Throws CodeGenError, naming the part and its name, when the generated code
// would hold a reserved word or one identifier made for two parts.
void CheckNames(TwfProject* project);

class TCodeProject {
public:
    explicit TCodeProject(TwfProject* project);
    virtual ~TCodeProject();
    TCodeProject(const TCodeProject&) = delete;
    TCodeProject& operator=(const TCodeProject&) = delete;

    TCodePopUp* popupGen = nullptr;  // owned
    TwfProject* project = nullptr;
    TCodeFrame* frameGen = nullptr;  // owned

    // Throws CodeGenError for a design whose code cannot be written (a tab
    // page or container whose parent is missing, a reference to nothing, an
    // empty row that the code uses as a value).
    void CheckDesign() const;
    void Generate();
    void WriteFrames();
    void WriteControlTypeCode();
    void WriteSpecialInit(const TStringList& specialInit);
    void WriteInitProgram();
    // Update and merge: "wfCallbacks.h" is read (a CodeGenError when it
    // cannot be) before "WinFrames.h" is written.
    void SaveFrameFiles(bool update, bool merge);
    void SaveResourceFile();
    void ExportAll();
    // Update Code: reads "wfCallbacks.h" and generates, then writes
    // "resources.rc", "WinFrames.h" and the merged callbacks; a file that
    // cannot be read is refused before any is written.
    void UpdateAll();

private:
    // "WinFrames.h" from the lists of the last generation.
    void WriteFramesHeader();
    // Runs write with the design checked once for all its files.
    template <class Write>
    void WithDesignChecked(Write&& write);
    // Set while WithDesignChecked runs: its design is checked once, not per file.
    bool designChecked_ = false;
};
