// Generation driver: the module-wide line lists, the emitters, the order in
// which the writers run, and the output files.
#include "CodeManagerNew.h"

#include <functional>
#include <initializer_list>
#include <iterator>
#include <system_error>
#include <vector>

#include "FileBytes.h"
#include "ResourceScript.h"
#include "SafeFile.h"

// ------------------------------------------------------------ module state

namespace {

// The first piece is small (most lists are); each next one doubles up to
// this size, one big block with the string's ending zero. A longer line
// gets a piece of its own.
constexpr size_t kFirstPiece = 4 << 10;
constexpr size_t kLargestPiece = kBigBlock - 1;

}  // namespace

void TLineList::push_back(std::string_view line) {
    const size_t need = line.size() + kLineEnd.size();
    if (pieces_.empty() || pieces_.back().capacity() - pieces_.back().size() < need) {
        const size_t size = pieces_.empty() ? kFirstPiece : std::min(2 * pieces_.back().capacity(), kLargestPiece);
        if (pieces_.size() == UINT32_MAX) throw std::length_error("too many generated lines");
        pieces_.emplace_back().reserve(std::max(size, need));
    }
    TBigString& piece = pieces_.back();
    entries_.push_back({static_cast<uint32_t>(pieces_.size() - 1), static_cast<uint32_t>(piece.size())});
    AppendLine(piece, line);
}

void TLineList::clear() {
    pieces_.clear();
    entries_.clear();
}

std::string_view TLineList::operator[](size_t i) const {
    const Entry& e = entries_[i];
    const TBigString& piece = pieces_[e.piece];
    const size_t end =
        i + 1 < entries_.size() && entries_[i + 1].piece == e.piece ? entries_[i + 1].offset : piece.size();
    return std::string_view(piece).substr(e.offset, end - e.offset - 2);
}

TLineList::operator TStringList() const {
    TStringList lines;
    lines.reserve(size());
    for (std::string_view line : *this) lines.emplace_back(line);
    return lines;
}

bool TLineList::operator==(const TStringList& lines) const {
    if (lines.size() != size()) return false;
    for (size_t i = 0; i < lines.size(); ++i)
        if ((*this)[i] != lines[i]) return false;
    return true;
}

void TCodeOutput::Clear() {
    Header.clear();
    Code.clear();
    Callbacks.clear();
    SpecialInit.clear();
    UsedDefinitions.Clear();
    OwnerWindow = "HWND_DESKTOP";
    IdCounter = kFirstId;
}

TCodeOutput& Output() {
    static TCodeOutput output;
    return output;
}

void AddHeaderLine(std::string_view text) { Output().Header.push_back(text); }
void AddCodeLine(std::string_view text) { Output().Code.push_back(text); }
void AddCallbackLine(std::string_view text) { Output().Callbacks.push_back(text); }

std::string BannerLine(const std::string& text) {
    return "//" + std::string(49, '=') + " " + text;
}
void HeaderBanner(const std::string& text) { AddHeaderLine(BannerLine(text)); }
void CodeBanner(const std::string& text) { AddCodeLine(BannerLine(text)); }

// ------------------------------------------------------------ output files

std::string JoinLines(const TLineList& lines) {
    size_t size = 0;
    for (const TBigString& piece : lines.Pieces()) size += piece.size();
    std::string text;
    text.reserve(size);
    for (const TBigString& piece : lines.Pieces()) text += piece;
    return text;
}

namespace {

// Every generated file goes through the one safe writer; its failures are
// the generator's errors.
void ReplaceFileSafely(const std::filesystem::path& path, const FilePieces& produce) {
    try {
        WriteFileSafely(path, produce);
    } catch (const FileWriteError& e) {
        throw CodeGenError(e.what());
    }
}

// The items of the lists in turn, each followed by CR LF, written straight
// from the lists: a large file is never held a second time as one text.
void WriteListsSafely(const std::filesystem::path& path, std::initializer_list<const TLineList*> lists) {
    ReplaceFileSafely(path, [lists](const std::function<void(std::string_view)>& put) {
        for (const TLineList* lines : lists)
            for (const TBigString& piece : lines->Pieces()) put(piece);
    });
}

}  // namespace

void SaveBytesToFile(const std::filesystem::path& path, const std::string& bytes) {
    ReplaceFileSafely(path, [&bytes](const std::function<void(std::string_view)>& put) { put(bytes); });
}

void SaveLinesToFile(const TStringList& lines, const std::filesystem::path& path) {
    ReplaceFileSafely(path, [&lines](const std::function<void(std::string_view)>& put) { PutLines(lines, put); });
}

void SaveLinesToFile(const TLineList& lines, const std::filesystem::path& path) { WriteListsSafely(path, {&lines}); }

std::filesystem::path OutputPath(const TwfProject* project, const std::string& fileName) {
    if (!project || project->FileName.empty()) return std::filesystem::path(fileName);
    return std::filesystem::path(project->FileName).parent_path() / fileName;
}

// ---------------------------------------------------------------- driver

TCodeProject::TCodeProject(TwfProject* p) : project(p) {
    popupGen = new TCodePopUp(project);
    frameGen = new TCodeFrame(nullptr);
    NumberTabs(project);
}

TCodeProject::~TCodeProject() {
    delete popupGen;
    delete frameGen;
    Output().Clear();
}

namespace {

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// A control inside another must name a control of its frame as its parent
// (a tab page: a tab control); otherwise its code names a window that the
// generated program never creates.
void CheckChildren(const TWinFrame* frame, const Tcomp* control) {
    for (const Tcomp* child : control->Children.Items()) {
        const Tcomp* parent = frame->Comps.FindDeep(child->ParentName);
        if (child->IsTabPage()) {
            if (!parent || !parent->IsTabControl())
                throw CodeGenError("The tab page " + Quoted(child->Name) + " of the frame " + Quoted(frame->Name) +
                                   " names the parent " + Quoted(child->ParentName) +
                                   ", which is not a tab control of the frame." + kNotWritten);
        } else if (!parent) {
            throw CodeGenError("The control " + Quoted(child->Name) + " of the frame " + Quoted(frame->Name) +
                               " names the parent " + Quoted(child->ParentName) +
                               ", which is not a control of the frame." + kNotWritten);
        }
        CheckChildren(frame, child);
    }
}

}  // namespace

void TCodeProject::CheckDesign() const {
    if (!project || !project->Frames) return;
    for (int32_t i = 0; i < project->Frames->List.Count(); ++i) {
        const TWinFrame* frame = project->Frames->List.Get(i);
        for (const Tcomp* control : frame->Comps.Items()) {
            if (control->IsTabPage())
                throw CodeGenError("The tab page " + Quoted(control->Name) + " of the frame " + Quoted(frame->Name) +
                                   " is not inside a tab control." + kNotWritten);
            CheckChildren(frame, control);
        }
    }
    CheckNames(project);
    CheckRows(project);
}

namespace {

void CountControls(const TCompList& list, size_t& count) {
    for (const Tcomp* control : list.Items()) {
        ++count;
        CountControls(control->Children, count);
    }
}

// Room for the lines a project of this size usually takes: a list left to
// double its way up holds its old and its new buffer at once when it grows,
// and a large project's code list has hundreds of thousands of lines.
void ReserveLists(const TwfProject* project) {
    size_t frames = 0, controls = 0;
    if (project && project->Frames) {
        frames = static_cast<size_t>(project->Frames->List.Count());
        for (size_t i = 0; i < frames; ++i)
            CountControls(project->Frames->List.Get(static_cast<int32_t>(i))->Comps, controls);
    }
    Output().Code.reserve(16 * controls + 128 * frames + 64);
    Output().Header.reserve(5 * controls + 64 * frames + 512);
    Output().Callbacks.reserve(128 * frames + 64);
}

}  // namespace

void TCodeProject::Generate() {
    if (!designChecked_) CheckDesign();
    Output().Clear();
    ReserveLists(project);
    AddHeaderLine("#define ID_MAIN_ICON 201");
    AddHeaderLine("HWND ProgramMainWindow = NULL ;");
    WriteHelperFunctions();
    popupGen->SetProject(project);
    popupGen->WritePopupIds(Output().IdCounter);
    popupGen->WritePopupHandles();
    popupGen->WritePopupStruct();
    popupGen->WritePopupPrototypes();
    popupGen->WritePopupCode();
    WriteFrames();
    WriteControlTypeCode();
    WriteSpecialInit(Output().SpecialInit);
    WriteInitProgram();
}

void TCodeProject::WriteFrames() {
    Output().OwnerWindow = "HWND_DESKTOP";
    WriteInitCodeStub();
    const TWinFrameList& frames = project->Frames->List;
    for (int32_t i = 0; i < frames.Count(); ++i) {
        if (frames.Get(i)->IsMain) {
            Output().OwnerWindow = frames.Get(i)->Name;
            break;
        }
    }
    std::vector<std::string> classes = FrameClassNames(frames);
    for (int32_t i = 0; i < frames.Count(); ++i) {
        frameGen->SetFrame(frames.Get(i), std::move(classes[static_cast<size_t>(i)]));
        if (i == 0) frameGen->tabGen->WriteTabStructType(TabPageSlots(project));
        frameGen->WriteFrame();
    }
}

void TCodeProject::WriteControlTypeCode() {
    const TCntrlList& used = Output().UsedDefinitions;
    for (int32_t i = 0; i < used.Count(); ++i) {
        const Tcntrl* definition = used.Get(i);
        if (!definition->CodeVars.empty() || definition->ExtraProcs.Count() > 0) HeaderBanner(definition->TypeName);
        if (!definition->CodeVars.empty()) AddHeaderLine(definition->CodeVars);
        for (int32_t j = 0; j < definition->ExtraProcs.Count(); ++j) {
            const Tproc* proc = definition->ExtraProcs.Get(j);
            AddHeaderLine(proc->Header + " ;");
            AddCodeLine(proc->Header);
            AddCodeLine("{");
            AddCodeLine(" ");
            AddCodeLine(proc->Code);
            AddCodeLine(" ");
            AddCodeLine("}");
            AddCodeLine(" ");
        }
    }
}

namespace {

// The callbacks file Update Code completes, read and checked before any file
// is written: a refusal leaves every file as it was.
std::string LoadCallbacks(const std::filesystem::path& file) {
    try {
        return LoadFileBytes(file, kSourceFileBound);
    } catch (const FileReadError& e) {
        throw CodeGenError(std::string(e.what()) + "." + kNotWritten);
    }
}

}  // namespace

void TCodeProject::WriteFramesHeader() {
    // The two halves go out from the module lists themselves, not from a copy.
    TLineList separator;
    for (int i = 0; i < 3; ++i) separator.push_back(" ");
    separator.push_back("//" + std::string(31, '=') + " Windows Creation Routines Code " + std::string(29, '='));
    for (int i = 0; i < 3; ++i) separator.push_back(" ");
    WriteListsSafely(OutputPath(project, "WinFrames.h"), {&Output().Header, &separator, &Output().Code});
}

void TCodeProject::SaveFrameFiles(bool update, bool merge) {
    const std::filesystem::path callbacks = OutputPath(project, "wfCallbacks.h");
    std::string content;
    if (update && merge) content = LoadCallbacks(callbacks);
    Generate();
    WriteFramesHeader();
    if (!update)
        SaveLinesToFile(Output().Callbacks, callbacks);
    else if (merge)
        AddMissingCallbacks(content, callbacks, project);
}

void TCodeProject::SaveResourceFile() {
    if (!designChecked_) CheckDesign();
    TStringList file;
    if (!project->AppIcon.empty()) {
        file.push_back("#define ID_MAIN_ICON 201");
        file.push_back("ID_MAIN_ICON ICON \"" + DoubleBackslashes(project->AppIcon) + "\"");
    }
    for (auto& line : ResourceScriptLines(project->ResourceScript)) file.push_back(std::move(line));
    SaveLinesToFile(file, OutputPath(project, "resources.rc"));
}

template <class Write>
void TCodeProject::WithDesignChecked(Write&& write) {
    CheckDesign();
    struct TCheckedScope {
        bool& flag;
        explicit TCheckedScope(bool& f) : flag(f) { flag = true; }
        ~TCheckedScope() { flag = false; }
    } checked(designChecked_);
    write();
}

void TCodeProject::ExportAll() {
    WithDesignChecked([this] {
        SaveFrameFiles(false, false);
        SaveResourceFile();
        SaveLinesToFile(MainCppLines(), OutputPath(project, "main.cpp"));
    });
}

void TCodeProject::UpdateAll() {
    WithDesignChecked([this] {
        // Everything is read and generated before the first file is written.
        const std::filesystem::path callbacks = OutputPath(project, "wfCallbacks.h");
        std::string content = LoadCallbacks(callbacks);
        Generate();
        SaveResourceFile();
        WriteFramesHeader();
        AddMissingCallbacks(content, callbacks, project);
    });
}
