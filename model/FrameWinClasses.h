// The project model: control definitions, placed controls, frames, menus,
// the undo list, the project with its name registry, and the environment
// that ties the project to its views.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Canvas.h"
#include "Limits.h"
#include "ObjectList.h"
#include "Placeholders.h"
#include "Prompter.h"
#include "Records.h"
#include "ReservedNames.h"
#include "StrUtils.h"
#include "Views.h"

class Tcomp;
// What a copy made: each copied control's name -> its copy.
using TCopies = std::unordered_map<std::string, Tcomp*>;
class Tcntrl;
class TWinFrame;
class TWinMenuItem;
class TWinMainMenu;
class TwfProject;
class TwFrames;
class Tenviroment;
class TSeams;
class TUndoActionList;
class QObject;

// Layout flags of a control.
enum : int32_t {
    kFlagLocked = 1,
    kFlagTop = 2,
    kFlagBottom = 4,
    kFlagLeft = 8,
    kFlagRight = 16,
    kFlagMoveOnly = 32,
    kFlagWidth = 64,
    kFlagHeight = 128,
    kFlagNone = 256,
};

// ---------------------------------------------------------------- lists

// Placed controls: a frame's or a container's children (owning), or the
// selection, the clipboard and the generator's lists (references).
class TCompList : public TObjectList<Tcomp> {
public:
    explicit TCompList(bool owns = true) : TObjectList(owns) {}

    Tcomp* FindByName(const std::string& name) const;
    int32_t IndexOfName(const std::string& name) const;
    Tcomp* FindDeep(const std::string& name) const;
    bool RemoveByName(const std::string& name);
    bool DeleteByName(const std::string& name);
};

// The control library of a project; type names are unique.
class TCntrlList : public TObjectList<Tcntrl> {
public:
    explicit TCntrlList(bool owns = true) : TObjectList(owns) {}

    // Appends unless the type name is taken; a refused definition is
    // destroyed (when the list owns) and false is answered.
    bool AddUnique(Tcntrl* d);
    // Through an index of the type names (a library of thousands would
    // otherwise be compared name by name for each definition it reads); a
    // definition's type name does not change once it is in the list.
    Tcntrl* FindByType(const std::string& typeName) const;
    // The changes other than adding drop the index.
    bool Remove(const Tcntrl* d) {
        ForgetIndex();
        return TObjectList::Remove(d);
    }
    void Exchange(int32_t i, int32_t j) {
        ForgetIndex();
        TObjectList::Exchange(i, j);
    }
    void Clear() {
        ForgetIndex();
        TObjectList::Clear();
    }

    // The name forms the library's list variables and code templates add to
    // the generator's, made on demand by the name check; the key tells when
    // the library has changed since.
    mutable std::vector<TNameForm> NameForms;
    mutable size_t NameFormsKey = SIZE_MAX;

private:
    void ForgetIndex() {
        index_.clear();
        indexed_ = 0;
    }
    mutable std::unordered_map<std::string, Tcntrl*> index_;  // the name as SameName compares it -> first
    mutable size_t indexed_ = 0;                               // the items taken into the index
};

// A project's frames, with the count of frames ever added.
class TWinFrameList : public TObjectList<TWinFrame> {
public:
    TWinFrameList() : TObjectList(true) {}

    void Add(TWinFrame* f) {
        TObjectList::Add(f);
        ++created_;
    }
    int32_t GetCreated() const { return created_; }
    TWinFrame* FindByName(const std::string& name) const;
    bool DeleteByName(const std::string& name);

private:
    int32_t created_ = 0;
};

// Control styles of definitions and placed controls.
enum : int32_t {
    kStyleNormal = 0,
    kStyleContainer = 1,
};

// Type names with a fixed meaning: a tab control, and its pages, which the
// designer makes itself (the control library holds no definition for them).
inline constexpr char kTabControlType[] = "TABCONTROL";
inline constexpr char kTabPageType[] = "TAB";

// ---------------------------------------------------------- definition

class Tcntrl {
public:
    Tcntrl();
    virtual ~Tcntrl();
    Tcntrl(const Tcntrl&) = delete;
    Tcntrl& operator=(const Tcntrl&) = delete;

    int32_t Count = 0;
    int32_t Style = kStyleNormal;
    std::string Icon;
    std::string CodeVars;
    std::string PlainCode;
    std::string ChildrenCode;
    int32_t MaxChildren = -1;
    bool NoParent = false;
    std::string ChildType;
    std::string ParentType;
    std::string TypeName;
    int32_t Width = 0, Height = 0;
    int32_t Top = 0, Left = 0;
    TColor BgColor = 0, LineColor = 0;
    int32_t Border = 0;
    int32_t ConstFlags = 0;
    bool Transparent = false;
    std::string ToolTip;
    bool HasToolTip = false;
    bool CustomProc = false;
    std::string Description;
    TvariablesList Vars;
    TDrelementList Elements;
    TProcList ExtraProcs;
    TProcList InitProcs;
    Tproc CreateProc;

    int32_t AddVariable(const std::string& name, int32_t kind, const std::string& value,
                        const std::string& cvalues, TwfProject* project);
    // What reads a drawing element's picture (LoadPicture of files/, which
    // holds the whole-file reader); throws when it cannot be loaded.
    using TPictureLoader = std::shared_ptr<const QImage> (*)(const std::string& path);
    // Makes the picture's path absolute below the working folder's
    // "controls" and loads it; throws what load throws (the element is not
    // added).
    void AddElement(TDrelement element, TPictureLoader load);
    void AddExtraProc(const Tproc& proc);
    void AddInitProc(const Tproc& proc);
    int32_t GetCount() const { return Count; }
    void SetCount(int32_t n) { Count = n; }
};

// ---------------------------------------------------- placed control

class Tresizer {
public:
    explicit Tresizer(Tcomp* owner);
    virtual ~Tresizer();

    TRect Rect;
    TColor Color = 255;
    int32_t Hit = 0;
    Tcomp* Owner;
    TRect Handles[8];  // table order: top, bottom, left, right, TL, TR, BL, BR

    void Draw(TBitmap& target);
    int32_t HitTest(int x, int y);
    void ResizeBy(int dx, int dy);
};

struct TTabBox {
    int32_t X = 0, Y = 0, W = 0, H = 0;
};

// An owned part of a placed control (its resizer, its preview bitmap) that
// is made when first used and otherwise reads like an owning pointer: a
// project read only to write its code never draws a control, so a large one
// carries none of them. Assigning a pointer, or null, sets it as it is.
template <class T>
class TOnDemand {
public:
    explicit TOnDemand(Tcomp* owner) : owner_(owner) {}
    ~TOnDemand() { Reset(); }
    TOnDemand(const TOnDemand&) = delete;
    TOnDemand& operator=(const TOnDemand&) = delete;

    T* get() const {
        if (!made_ && owner_) made_ = Make(owner_);
        return made_;
    }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    TOnDemand& operator=(T* p) {
        made_ = p;
        owner_ = nullptr;
        return *this;
    }
    // What was made so far, without making it.
    T* IfMade() const { return made_; }
    // Frees what was made; none is made again.
    void Reset() {
        delete made_;
        made_ = nullptr;
        owner_ = nullptr;
    }

private:
    static T* Make(Tcomp* owner);
    mutable T* made_ = nullptr;
    Tcomp* owner_;
};
template <>
Tresizer* TOnDemand<Tresizer>::Make(Tcomp* owner);
template <>
TBitmap* TOnDemand<TBitmap>::Make(Tcomp* owner);

class Tcomp {
public:
    Tcomp(TWinFrame* frame, TwfProject* project);
    virtual ~Tcomp();
    Tcomp(const Tcomp&) = delete;
    Tcomp& operator=(const Tcomp&) = delete;

    std::string Name;
    std::string TypeName;
    int32_t Width = 0, Height = 0;
    int32_t Top = 0, Left = 0;
    TColor Color = 0, LineColor = 0;
    int32_t Border = 0;
    bool Transparent = false;
    std::string ParentName;
    std::string RealParent;
    int32_t Style = kStyleNormal;
    int32_t Flags = 0;
    bool HasToolTip = false;
    std::string ToolTip;
    bool Selected = false;
    TwfProject* Project = nullptr;
    TvariablesList Vars;
    TCompList Children{true};
    TDrelementList Elements;
    TOnDemand<Tresizer> Resizer{this};  // owned
    std::string PopupName;
    TWinFrame* Frame = nullptr;
    bool Visible = false;
    int32_t TabIndex = 0;
    TOnDemand<TBitmap> Bitmap{this};  // owned
    TTabBox TabBox;
    std::string Caption;
    // Identifies the control for its life; undo finds a parent by it. The
    // copy an undo action keeps, and the control it brings back, carry the
    // identity of the deleted one, so that an earlier deletion inside it
    // finds its parent again.
    uint64_t Serial;

    void InitFromDefinition(const Tcntrl* definition);
    // copies, when given, gains each control copied and its copy.
    void CopyInto(const Tcomp* source, const std::string& parentName, TWinFrame* frame, TCopies* copies = nullptr);
    void Assign(const Tcomp* source);
    // False, with the nesting message, when the child's levels would go
    // below kMaxNesting; the child then stays the caller's.
    bool AddChild(Tcomp* child);
    Tcomp* AddChildFromDefinition(const std::string& name, Tcntrl* definition);
    // 1 for a control on its frame, one more per container above it.
    int32_t NestingLevel() const;
    // 1 for a control without children, one more per level below it.
    int32_t SubtreeLevels() const;

    Tcntrl* GetDefinition() const;
    Tcomp* GetParentComp() const;
    Tcomp* FindInFrame(const std::string& name) const;
    bool ContainsPoint(int x, int y) const;
    Tcomp* HitTest(int x, int y);
    void SetBounds(int left, int top, int width, int height);
    void Realign();
    void MakeRelativeToParent();

    void DeselectDescendants();
    void DeselectOutside(const std::string& parentName);

    std::string AddTab();
    void DeleteTab(const std::string& name);
    // DeleteTab, then the page is freed (its undo action holds a copy).
    void FreeTab(const std::string& name);
    void HideAllTabs();
    void SetCaption(const std::string& text) { Caption = text; }
    std::string GetCaption() const { return Caption; }

    // Preview.
    void DrawAny(TBitmap& target);
    void Draw(TBitmap& target);
    void DrawTabControl(TBitmap& target);
    void ExpandVariables(std::string& text) const;
    void ExpandPlaceholders(std::string& text) const;
    // ExpandVariables, then ExpandPlaceholders, as one table.
    void ExpandText(std::string& text) const;
    // The user variables' placeholders and values, in list order; tokens
    // holds the spellings the table points into (reserved, so they stay put).
    void AddVariableTokens(std::vector<TokenValue>& table, std::vector<std::string>& tokens) const;
    static std::string ReplaceAll(const std::string& text, const std::string& find,
                                  const std::string& replacement);
    bool EvalCondition(const std::string& condition) const;

    bool IsContainer() const { return Style == kStyleContainer; }
    // Tab controls and their pages are known by type name, in any case.
    bool IsTabControl() const;
    bool IsTabPage() const;

    // Automatic name for a copy of a control of this type that the registry
    // does not hold yet (the definition's count advances past taken names);
    // empty when no usable name can be made.
    static std::string FreeCopyName(TwfProject* project, const std::string& typeName);

private:
    void CopyFields(const Tcomp* source);

public:
};

// True when a control may stand at that nesting level (Tcomp::NestingLevel
// plus the levels it brings); else shows kNestingMessage. Placing and
// pasting ask it first.
bool NestingAllowed(int32_t levels);

// --------------------------------------------------------------- menus

class TWinMenuItem {
public:
    TWinMenuItem(TWinMainMenu* menu, TWinMenuItem* parent);
    virtual ~TWinMenuItem();
    TWinMenuItem(const TWinMenuItem&) = delete;
    TWinMenuItem& operator=(const TWinMenuItem&) = delete;

    std::string Name;
    std::string Caption;
    std::vector<TWinMenuItem*> Items;  // owned children
    TWinMainMenu* Menu = nullptr;
    TWinMenuItem* Parent = nullptr;
    std::string Bitmap;

    void SetName(const std::string& s) { Name = s; }
    std::string GetName() const { return Name; }
    void SetCaption(const std::string& s) { Caption = s; }
    std::string GetCaption() const { return Caption; }
    int32_t ChildCount() const;
    TWinMenuItem* GetChild(int32_t index) const;
    TWinMenuItem* FindChild(const std::string& name) const;
    TWinMenuItem* FindDeep(const std::string& name) const;
    void AddChild(const std::string& parentName, TWinMenuItem* item);
    bool InsertNear(const std::string& name, TWinMenuItem* item, bool after);
    bool DeleteDeep(const std::string& name);
    void CopyFrom(const TWinMenuItem* source, TWinFrame* frame);
};

class TWinMainMenu {
public:
    explicit TWinMainMenu(TWinFrame* frame);
    virtual ~TWinMainMenu();
    TWinMainMenu(const TWinMainMenu&) = delete;
    TWinMainMenu& operator=(const TWinMainMenu&) = delete;

    std::string Name;
    TWinMenuItem* Root;  // owned
    TWinFrame* Frame;

    void SetName(const std::string& s) { Name = s; }
    std::string GetName() const { return Name; }
    int32_t ItemCount() const;
    TWinMenuItem* GetItem(int32_t index) const;
    void AddItem(const std::string& parentName, TWinMenuItem* item);
    // True when the item was placed; an item not placed stays the caller's.
    bool InsertItem(const std::string& name, TWinMenuItem* item, bool after);
    bool DeleteItem(const std::string& name);
    TWinMenuItem* FindMenu(const std::string& name) const;
    TWinMenuItem* FindItem(const std::string& name) const;
    void CopyFrom(const TWinMainMenu* source);
    // 1 for a top-level item, one more per item above it; 0 when item is
    // not in this menu.
    int32_t LevelOf(const TWinMenuItem* item) const;
};

// True when a menu item may stand at that level (a top-level item is level
// 1); else shows kMenuNestingMessage. The menu editors ask it before they
// add an item below another.
bool MenuNestingAllowed(int32_t level);
// A new item of menu below parent, named and captioned prefix + the menu
// counter, the counter advanced and the name registered; placed nowhere
// yet. Null, after the refusal message, when the name is not free.
TWinMenuItem* NewCountedMenuItem(TwfProject* project, TWinMainMenu* menu, TWinMenuItem* parent,
                                 const std::string& prefix, const char* refusal);

// --------------------------------------------------------------- frame

class TWinFrame {
public:
    TWinFrame(const std::string& name, TwfProject* project);
    virtual ~TWinFrame();
    TWinFrame(const TWinFrame&) = delete;
    TWinFrame& operator=(const TWinFrame&) = delete;

    std::string Name;
    std::string Caption;
    int32_t Width = 396, Height = 293;
    int32_t Top = 0, Left = 0;
    TColor Color = 0xF0F0F0;
    bool ColorEnabled = false;
    bool IsMain = false;
    TCompList Comps{true};
    std::string PopupName;
    TWinMainMenu* MainMenu = nullptr;  // owned
    TwfProject* Project = nullptr;
    std::string ExStyle = "0";
    std::string Style = "WS_OVERLAPPEDWINDOW";
    std::unique_ptr<IDesignWindow> Form;  // the design window; none without a window factory
    TBitmap* Bitmap = nullptr;    // owned back buffer
    bool Updating = false;
    // Survives the frame: undo finds its frame by it, never by a freed pointer.
    uint64_t Serial = 0;

    Tcomp* AddControl(const std::string& name, const std::string& typeName,
                      const std::string& parentName, TwfProject* project);
    int32_t DeleteControl(const std::string& name, TwfProject* project);
    Tcomp* HitTestTop(int x, int y);
    void BuildLclMenu(IMenuEntry* entry, const TWinMenuItem* item);
    void RebuildMenu();
    void CopyFrom(const TWinFrame* other, TwfProject* project);
    IDesignWindow* GetForm() const { return Form.get(); }
    // The design window made stay-on-top and shown.
    void BringToFront();
    void ApplyBounds();
    void SyncFromForm();
    void Paint();
    void Present();
    void RealignAll();
    // The next Paint draws even when nothing it reads has changed.
    void InvalidatePaint() { paintKey_.clear(); }
    // The back buffer's and the previews' pixels freed (sizes and canvas
    // state kept), the window given none to show: a frame nobody sees
    // holds no pixels. The next Paint draws everything anew.
    void ReleasePixels();

private:
    // What the last Paint read and what it left behind; Paint skips the
    // drawing while the same key comes out again.
    std::string paintKey_;
    std::string paintScratch_;
    bool hasPixels_ = false;  // painted since the last ReleasePixels
};

// ---------------------------------------------------------------- undo

// Kinds of undo actions.
enum : int32_t {
    kUndoBounds = 0,
    kUndoDelete = 1,
};

// A control-list variable that named a control when that control was
// deleted: it reads "NULL" since, and names the control again when the
// deletion is undone.
struct TLostReference {
    uint64_t Referrer = 0;  // serial of the control that holds the variable
    std::string Variable;
    uint64_t Target = 0;    // serial of the deleted control it named
};

struct uAction {
    Tcomp* Comp = nullptr;  // owned deep copy (deletion actions)
    std::vector<TLostReference> Lost;  // deletions: references it made "NULL"
    std::string Name;
    std::string FrameName;
    uint64_t FrameSerial = 0;  // frame the action belongs to
    uint64_t ParentSerial = 0;  // deletions: the parent control, 0 for the frame
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    int32_t Kind = kUndoBounds;
};

class TUndoActionList {
public:
    explicit TUndoActionList(Tenviroment* env);
    virtual ~TUndoActionList();
    TUndoActionList(const TUndoActionList&) = delete;
    TUndoActionList& operator=(const TUndoActionList&) = delete;

    static constexpr int32_t kMaxActions = 40;

    void Add(Tcomp* control, int32_t kind);
    // A bounds action for a change already made: the control as it is
    // named now, with the bounds it had before the change.
    void AddBounds(Tcomp* control, int32_t left, int32_t top, int32_t width, int32_t height);
    void Undo();
    bool Delete(int32_t index);
    void Clear();
    int32_t Count() const { return static_cast<int32_t>(actions_.size()); }
    uAction* Get(int32_t index) const;
    // The newest action when it is the deletion of this very control.
    uAction* DeletionOf(const Tcomp* control) const;

    Tenviroment* Env;
    // The project whose undo list this is (the environment's project may be
    // replaced while tests build projects by hand).
    TwfProject* Owner = nullptr;

private:
    std::vector<uAction*> actions_;
};

// ------------------------------------------------------- name registry

// The project's ordered list of identifiers with an index by the
// registry's upper-cased form, so membership is not a linear scan.
class TNameRegistry {
public:
    int32_t Count() const { return static_cast<int32_t>(names_.size()); }
    const std::string& Get(int32_t index) const { return names_[index]; }
    const TStringList& Items() const { return names_; }
    bool Has(const std::string& name) const;  // ListHasName semantics
    void Add(const std::string& name);
    bool RemoveSameName(const std::string& name);  // first SameName entry
    void Assign(const TStringList& names);
    void Clear();

private:
    TStringList names_;
    std::unordered_map<std::string, int32_t> index_;  // UpperGreek -> count
};

// -------------------------------------------------------------- project

class TwFrames {
public:
    TwFrames();
    virtual ~TwFrames();
    TwFrames(const TwFrames&) = delete;
    TwFrames& operator=(const TwFrames&) = delete;

    TWinFrame* Current = nullptr;
    TWinFrameList List;

    int32_t AddFrame(const std::string& name, TwfProject* project);
    bool DeleteFrame(const std::string& name, TwfProject* project);
    TWinFrame* GetFrame(int32_t index) const;
    TWinFrame* FindFrame(const std::string& name) const;
    TWinFrame* FindBySerial(uint64_t serial) const;
    int32_t Count() const { return List.Count(); }
};

class TwfProject {
public:
    explicit TwfProject(Tenviroment* env);
    virtual ~TwfProject();
    TwfProject(const TwfProject&) = delete;
    TwfProject& operator=(const TwfProject&) = delete;

    TNameRegistry Names;
    std::string Tool;
    bool Adding = false;
    int32_t DragX = 0, DragY = 0;
    Tenviroment* Env = nullptr;
    TCntrlList* Cntrls = nullptr;       // owned
    TUndoActionList* Undo = nullptr;    // owned
    int32_t TabCount = 0;
    int32_t MenuCount = 0;
    std::string Name = "NewProject1";
    std::string FileName;
    std::string MainFile;
    TRect Rubber;
    bool Resizing = false;
    bool ShowGrid = false;
    TWinFrame* MainFrame = nullptr;
    bool Selecting = false;
    bool Moving = false;
    TCompList Selection{false};
    TCompList Clipboard{false};
    TwFrames* Frames = nullptr;         // owned
    TWinMainMenu* Popups = nullptr;     // owned
    std::string AppIcon;
    // The user's own part of the resource script, as the Resource window
    // edits it (its lines: ResourceScriptLines).
    std::string ResourceScript;

    // 0 when the name may be given, 1 when it is registered, 2 when it is
    // not an identifier, 3 when the generated program would not compile
    // with it: a reserved word (IsReservedWord), a name the generator makes
    // from a registered name, or (for a frame, control, page or menu entry)
    // a name whose own derived identifiers are reserved or taken. replacing:
    // the name it is to replace (a rename), whose derived names count as free.
    int32_t CheckName(const std::string& name, TNameKind kind = TNameKind::Other,
                      const std::string& replacing = std::string()) const;
    // Why CheckName refuses the name with 3, as a sentence for the message
    // box; empty for any other answer.
    std::string NameRefusal(const std::string& name, TNameKind kind = TNameKind::Other,
                            const std::string& replacing = std::string()) const;
    // The message an editor shows for a name it refuses: NameRefusal's
    // reason when there is one, else the editor's own message (otherwise).
    std::string RefusalText(const std::string& name, TNameKind kind, const std::string& replacing,
                            const std::string& otherwise) const;
    int32_t AddName(const std::string& name);
    void RemoveName(const std::string& name);
    int32_t RenameControl(Tcomp* control, const std::string& newName);
    void RenameParentRefs(TCompList* list, const std::string& newName, const std::string& oldName);
    // The rename every editor makes of a control: RenameControl, and the
    // parent and real-parent names of its descendants and its frames-tree
    // node follow, so nothing keeps the old name. Answers CheckName's code
    // for the new name (0: renamed; otherwise nothing changed).
    int32_t RenameComp(Tcomp* control, const std::string& newName);
    // The rename of a frame: its name in the registry, the parent names of
    // its controls, its frames-tree node, its design window's name, and a
    // main menu that bears the automatic name (old name + "_MM"), which
    // takes the new frame's free automatic one. Answers 0 when renamed,
    // else CheckName's code (nothing changed). The same name in other
    // letter case is accepted.
    int32_t RenameFrame(TWinFrame* frame, const std::string& newName);
    // A name typed into an editor for something now named current: the same
    // name in other letter case, or a name CheckName answers 0 for. Blanks
    // around it are never accepted: the name reaches the generated code.
    bool AcceptsName(const std::string& current, const std::string& wanted,
                     TNameKind kind = TNameKind::Other) const;
    // frameName + "_MM" when it is free; else the first free one of
    // frameName + "_MM1", "_MM2", ... (two menus of one name would declare
    // one handle twice in the generated code).
    std::string FreeMainMenuName(const std::string& frameName) const;
    // Frames and controls bound to the popup menu or item oldName are bound
    // to newName instead.
    void RenamePopupRefs(const std::string& oldName, const std::string& newName);
    // Bindings to entries that are no menu of the program (a popup item
    // left without items of its own, or gone) are dropped.
    void DropUnboundPopupRefs();
    // The popup menu or item a binding typed as name stands for, in its own
    // spelling: a popup menu, or a popup item that has items of its own (the
    // program makes no menu for any other); empty when there is none.
    std::string PopupBinding(const std::string& name) const;
    // Control-list variables of every control, the undo list's saved copies
    // included, that name root or one of its descendants become "NULL" (the
    // generated code must not name a window nobody makes); each is noted in
    // lost when given. Variables inside root itself are left alone.
    void DropReferencesTo(const Tcomp* root, std::vector<TLostReference>* lost);
    // After undo brought back restored from its saved copy: references
    // inside it to its own members take their new names, the references its
    // deletion made "NULL" name it (or its members) again, and whatever else
    // it names that does not exist becomes "NULL" (a popup binding: none).
    void MendRestoredReferences(Tcomp* restored, const Tcomp* saved, const uAction& action);
    // After a copy (a pasted group, a cloned frame): a control-list variable
    // of a copy that names a control copied with it names that control's
    // copy, as the up-down beside its edit box in the copy works on that one.
    void FollowCopies(const TCopies& copies);
    // The control of that name on any frame (the current frame first).
    Tcomp* FindComp(const std::string& name) const;

    int32_t TabCounter() const { return TabCount; }
    // Counters stop at kMaxCounter: the name at the limit is then taken
    // and the next creation is refused.
    void IncTabCounter() {
        if (TabCount < kMaxCounter) ++TabCount;
    }
    int32_t MenuCounter() const { return MenuCount; }
    void IncMenuCounter() {
        if (MenuCount < kMaxCounter) ++MenuCount;
    }
    void IncCount(Tcntrl* definition);
    std::string MakeUniqueName(const std::string& typeName) const;
    Tcntrl* FindDefinition(const std::string& typeName) const;

    // A control and its descendants leave the selection and the clipboard.
    void ForgetComp(const Tcomp* control);

    // Design-surface editing on the current frame; points are frame
    // coordinates, shift the event's shift state.
    // A left press: these four in order.
    void PreClick(int x, int y, TShiftState shift);
    void BeginAdd(int x, int y);
    void ClickSelect(int x, int y, TShiftState shift);
    void BeginDrag(int x, int y);
    // A move: these three in order.
    void TrackRubber(int x, int y);
    void DragMove(int x, int y);
    void DragResize(int x, int y);
    // A left release: true when a handle drag ended; else ClickSelect and
    // FinishAdd follow.
    bool EndDrag();
    void FinishAdd(int x, int y);
    // A right press: every drag and the palette tool cancelled.
    void CancelAll();
    // A control of the type made in the container under the rectangle, or
    // on the frame; none when refused.
    Tcomp* AddControlAt(const std::string& name, const std::string& typeName, const TRect& rect);
    void ClearSelection();
    // The selected controls on the current frame, in selection order: the
    // keys, typed on that frame's window, and the Edit menu act on these
    // only. A selection made on another window stays as it is.
    std::vector<Tcomp*> CurrentSelection() const;
    // Keys (Windows virtual-key codes): Ctrl+C copy, Ctrl+V paste, Delete,
    // the arrows, Ctrl+Z undo; other keys do nothing.
    void HandleCopyPasteKey(int key, TShiftState shift);
    void Paste();
    void HandleDeleteKey(int key, TShiftState shift);
    void HandleArrowKey(int key);
    void HandleUndoKey(int key, TShiftState shift);
    // Every frame painted and presented, and the property sheet brought up
    // to date: the timer tick. A tick on which nothing can have changed
    // returns at once (see NoteModelChange); after a design window's mouse
    // move only the frames it marked are looked at. A frame whose design
    // window is hidden is not painted (nothing shows it) and lets go of its
    // pixels; showing the window is an event, so the next tick paints it.
    void RedrawFrames();
    // The next tick looks at this frame even when no event was counted.
    void MarkFrame(const TWinFrame* frame);

private:
    // Answers CheckName's code; why, when given, receives NameRefusal's text.
    int32_t JudgeName(const std::string& name, TNameKind kind, const std::string& replacing, std::string* why) const;
    uint64_t redrawnAt_ = 0;  // ModelChangeCount of the last repaint
    // Compared with the live frames only, never followed.
    std::vector<const TWinFrame*> marked_;
};

// The kind of name a control bears: a tab page's, or a control's.
TNameKind NameKindOf(const Tcomp* control);
// The forms (AddTemplateForms) of the definition's texts that the generator
// expands for each control of its type.
void AddDefinitionForms(const Tcntrl* definition, std::vector<TNameForm>& forms);

// ------------------------------------------------------------ geometry

// x becomes the width when beyond it and 1 when negative; y likewise.
TPoint ClampToFrame(int x, int y, int frameWidth, int frameHeight);
// Corners swapped as needed so that left <= right and top <= bottom.
TRect NormalizeRect(const TRect& r);
// Edges included.
bool PointInRect(const TRect& r, int x, int y);
// A frame point in the control's own coordinates: less the Left and Top of
// the control and of each ancestor (found by parent name in the frame).
TPoint ToLocal(TPoint point, const Tcomp* control, const TWinFrame* frame);
// A frame point in the coordinates of the control's parent (unchanged for a
// control on its frame).
TPoint ToParentLocal(TPoint point, const Tcomp* control);
// A handle rectangle moved by the control's Left and Top; empty for none.
TRect OffsetHandle(const TRect& handle, const Tcomp* control);

// ------------------------------------------------------ change counter

// The repaint tick skips its work while this count stays the same. Every
// event the application handles may change the model and counts (an event
// filter that the first repaint installs); the repaint timer's own ticks
// and painting do not. Code that changes the model outside an event (before
// the event loop runs, in a test) calls NoteModelChange.
void NoteModelChange();
uint64_t ModelChangeCount();
// The mouse moves this receiver gets are not counted: its handler marks
// what it changes (TwfProject::MarkFrame). A design window is one.
void MarksItsOwnMoves(QObject* receiver);


// ---------------------------------------------------------- environment

class Tenviroment {
public:
    explicit Tenviroment(const TViews& views = {});
    virtual ~Tenviroment();
    Tenviroment(const Tenviroment&) = delete;
    Tenviroment& operator=(const Tenviroment&) = delete;

    // The process-wide services (prompter, file chooser, modal runner,
    // detached starter, key state, random numbers, quit hook; Seams.h): one
    // holder for the whole run, kept while environments come and go.
    static TSeams& Seams();

    TwfProject* Project = nullptr;  // owned
    // The views, by reference; each may be null.
    ITreeView* Tree = nullptr;
    IPropertyGrid* Props = nullptr;
    IListBox* ProcList = nullptr;
    IDesignWindowFactory* Windows = nullptr;

    void NewFrame(const std::string& name);
    void CloneCurrentFrame();
    void DeleteFrame(const std::string& name);
    void AddTreeNode(const std::string& parentName, const std::string& name);
    void AddTreeNode2(const std::string& parentText, const std::string& text);
    // Every frame node of the tree shows whether its frame is the main
    // frame (image 2) or not (0).
    void MarkMainFrame();
    void DeleteControl(const std::string& name);
    // The same on a given frame of the project.
    void DeleteControlOf(TWinFrame* frame, const std::string& name);
    void SelectComp(Tcomp* control);
    // The property grid shows the control's rows (emptied for none); the
    // Extra Functions list its definition's extra procedures.
    void ShowProperties(Tcomp* control);
    // ShowProperties with the single selected control, else with none.
    void RefreshProperties();
    // The rows show their control as it is now (a row being edited keeps
    // what is typed); a control gone since is ShowProperties anew.
    void SyncProperties();
    // The control's child nodes in the frames tree made again from its
    // children, in their order (after the children were reordered or one
    // was taken out).
    void RebuildTreeNodes(const Tcomp* control);
};

// The one environment of the program (set by the project commands, or by
// tests).
extern Tenviroment* enviroment;
// It and its project; null while there is no environment. The one way the
// windows and the model reach the current environment and project.
Tenviroment* CurrentEnvironment();
TwfProject* CurrentProject();

void CollectCompNames(TStringList& names, const std::string& typeFilter, const Tcomp* control);

// ------------------------------------------------------ design handlers

// The environment that shows this project, if any: the project's own, or
// the global one when it holds the project.
Tenviroment* EnvironmentOf(const TwfProject* project);

// Event handlers of the design windows and the palette; never instantiated.
class TCHClass {
public:
    TCHClass() = delete;
    // sender: the component name of the clicked button (a type name).
    static void PaletteButtonClick(const std::string& sender);
    static void PalettePageResize(IPalettePage* page);

    static void FrameResize(IDesignWindow* sender);
    static void FrameChangeBounds(IDesignWindow* sender);
    static void FrameActivate(IDesignWindow* sender);
    static void FramePaint(IDesignWindow* sender);
    static void FrameMouseDown(IDesignWindow* sender, TMouseButton button, TShiftState shift, int x, int y);
    static void FrameMouseUp(IDesignWindow* sender, TMouseButton button, TShiftState shift, int x, int y);
    static void FrameMouseMove(IDesignWindow* sender, TShiftState shift, int x, int y);
    static void FrameDblClick(IDesignWindow* sender);
    static void FrameKeyDown(IDesignWindow* sender, int& key, TShiftState shift);
    // The handlers above, as a design window takes them.
    static TDesignWindowEvents FrameEvents();
};

// The quit request of Tenviroment::Seams(): asked for (RequestQuit), read
// (QuitRequested) and reset for a new start.
void RequestQuit();
bool QuitRequested();
void ResetQuitRequest();

// ------------------------------------------------- popup-menu editing

// Parent is the entry whose sub-entry Item is, at Index.
struct LclMenuHit {
    IMenuEntry* Parent = nullptr;
    IMenuEntry* Item = nullptr;
    int32_t Index = 0;
};

void PopupCreateMenu(ITreeView* tree);
void PopupFillTree(ITreeView* tree);
void PopupAddTreeNodes(ITreeView* tree, const TWinMenuItem* item, TTreeNode* parent);
// The root ancestor of node in tree (node itself for a root; null for null).
TTreeNode* TopNode(ITreeView* tree, TTreeNode* node);
void PopupAddItem(ITreeView* tree);
void PopupInsertItem(ITreeView* tree, bool after);
void PopupDeleteItem(ITreeView* tree);
void PopupDeleteMenu(ITreeView* tree);
bool PopupNameExists(const std::string& name);
void FindLclMenuItem(IMenuEntry* entry, const std::string& caption, LclMenuHit& hit);
