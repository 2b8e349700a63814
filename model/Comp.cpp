// Placed controls: creation from a definition, deep copies, container rules,
// layout flags, hit tests, selection helpers and tab pages.
#include "FrameWinClasses.h"

namespace {

// A record that is shared already is no one's to edit, so the copy shares
// it too; the source's own records are copied.
void CopyVariables(TvariablesList& target, const TvariablesList& source) {
    target.Clear();
    for (int32_t i = 0; i < source.Count(); ++i) {
        if (source.IsShared(i)) {
            target.AddCopy(source, i);
            continue;
        }
        const Tvariable* s = source.Get(i);
        auto* v = new Tvariable();
        v->Name = s->Name;
        v->Kind = s->Kind;
        v->Value = s->Value;
        v->CValues = s->CValues;
        // Only kinds from kVarCheckList to kVarValueList carry a choice list; a source without one
        // gives the copy an empty list.
        if (s->Kind >= kVarCheckList && s->Kind <= kVarValueList)
            v->Choices = s->Choices ? *s->Choices : TStringList();
        target.Add(v);
    }
}

// Element records are shared, and with them the definition's pictures;
// only a record with a picture file shows a picture.
void CopyElements(TDrelementList& target, const TDrelementList& source) {
    // First pass: when no element holds an in-memory picture without a file name, the whole list
    // is shared in one step.
    bool asIs = true;
    for (int32_t i = 0; asIs && i < source.Count(); ++i) {
        const TDrelement* e = source.Get(i);
        asIs = !e->Pic.empty() || !e->Picture;
    }
    if (asIs) {
        target.ShareAll(source);
        return;
    }
    target.Clear(false);
    for (int32_t i = 0; i < source.Count(); ++i) {
        const TDrelement* e = source.Get(i);
        // Such an element gets a record of its own with the picture dropped; all the others stay
        // shared.
        if (e->Pic.empty() && e->Picture) {
            auto* own = new TDrelement(*e);
            own->Picture.reset();
            target.Add(own);
        } else {
            target.AddShared(source, i);
        }
    }
}

void RemoveAll(TCompList& list, const Tcomp* c) {
    // Remove reports whether it found the item, so the loop drops every occurrence, not just the
    // first.
    while (list.Remove(c)) {
    }
}

void Deselect(Tcomp* c) {
    c->Selected = false;
    if (c->Project) RemoveAll(c->Project->Selection, c);
}

void DeselectTree(const TCompList& list) {
    for (Tcomp* child : list.Items()) {
        Deselect(child);
        DeselectTree(child->Children);
    }
}

// Ancestors are found by name; a damaged tree must not loop forever.
constexpr int kMaxDepth = 10000;


}  // namespace

// Resizers are made on demand for a control, coloured 255, which in the $00BBGGRR format is pure
// red.
template <>
Tresizer* TOnDemand<Tresizer>::Make(Tcomp* owner) {
    auto* r = new Tresizer(owner);
    r->Color = 255;
    return r;
}

template <>
TBitmap* TOnDemand<TBitmap>::Make(Tcomp*) {
    return new TBitmap();
}

namespace {
// A counter for the whole process, starting at 1; each new control takes the next value, and
// Assign later overwrites it with the source's.
uint64_t NextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}
}  // namespace

Tcomp::Tcomp(TWinFrame* frame, TwfProject* project) : Project(project), Frame(frame), Serial(NextSerial()) {}

bool Tcomp::IsTabControl() const { return SameName(TypeName, kTabControlType); }
bool Tcomp::IsTabPage() const { return SameName(TypeName, kTabPageType); }

Tcomp::~Tcomp() {
    // A freed control never stays in the selection or on the clipboard.
    if (Project) {
        RemoveAll(Project->Selection, this);
        RemoveAll(Project->Clipboard, this);
    }
    Resizer.Reset();
    Bitmap.Reset();
}

void Tcomp::InitFromDefinition(const Tcntrl* d) {
    if (!d) return;
    TypeName = d->TypeName;
    Width = d->Width;
    Height = d->Height;
    Top = d->Top;
    Left = d->Left;
    Color = d->BgColor;
    LineColor = d->LineColor;
    Border = d->Border;
    Transparent = d->Transparent;
    Style = d->Style;
    Flags = d->ConstFlags;
    HasToolTip = d->HasToolTip;
    ToolTip = d->ToolTip;
    Selected = false;
    // The definition's templates, shared until the control edits one.
    Vars.CopyTemplates(d->Vars);
    CopyElements(Elements, d->Elements);
}

// Returns a name free for a new control of the type, or empty when none can be had. With a
// definition, MakeUniqueName is asked again and the definition's counter advanced after each taken
// name. A CheckName code of 2, or a counter at kMaxCounter, ends the search with no name.
std::string Tcomp::FreeCopyName(TwfProject* project, const std::string& typeName) {
    if (!project) return std::string();
    Tcntrl* d = project->FindDefinition(typeName);
    if (d) {
        for (;;) {
            std::string n = project->MakeUniqueName(typeName);
            int32_t code = project->CheckName(n, TNameKind::Control);
            if (code == 0) return n;
            if (code == 2 || d->Count == kMaxCounter) return std::string();
            project->IncCount(d);
        }
    }
    // No definition to count with: the first free number after the type name.
    if (project->CheckName(typeName + "0") == 2) return std::string();
    // Starts again at 0: with Button0 and Button1 taken, this returns Button2.
    for (int32_t i = 0;; ++i) {
        std::string n = typeName + std::to_string(i);
        if (project->CheckName(n, TNameKind::Control) == 0) return n;
    }
}

// What every copy takes from its source, names and parents aside.
void Tcomp::CopyFields(const Tcomp* s) {
    TypeName = s->TypeName;
    Width = s->Width;
    Height = s->Height;
    Top = s->Top;
    Left = s->Left;
    Color = s->Color;
    LineColor = s->LineColor;
    Border = s->Border;
    Transparent = s->Transparent;
    Style = s->Style;
    Flags = s->Flags;
    Project = s->Project;
    Visible = s->Visible;
    Caption = s->Caption;
    TabBox = s->TabBox;
    HasToolTip = s->HasToolTip;
    ToolTip = s->ToolTip;
}

void Tcomp::CopyInto(const Tcomp* s, const std::string& parentName, TWinFrame* frame, TCopies* copies) {
    if (!s || s == this) return;
    // The map goes from each source name to its copy and is filled before descending, so after a
    // deep copy it holds every copied control of the subtree.
    if (copies) (*copies)[s->Name] = this;
    ParentName = parentName;

    // RealParent is the parent as the frame sees it. A parent whose definition has NoParent passes
    // on its own RealParent. A parent that cannot be found leaves RealParent as it was.
    if (frame && parentName == frame->Name) {
        RealParent = parentName;
    } else if (frame) {
        if (const Tcomp* p = frame->Comps.FindDeep(parentName)) {
            const Tcntrl* pd = p->GetDefinition();
            RealParent = pd && pd->NoParent ? p->RealParent : parentName;
        }
    }

    CopyFields(s);
    // The copy belongs to the frame it is placed in.
    Frame = frame;
    Selected = false;

    CopyVariables(Vars, s->Vars);

    // Tab pages are not copied by name: a fresh page is made with AddTab and the source page is
    // copied into it. Other children get a free name and are registered and counted, then copied
    // recursively with this control as their parent.
    if (IsContainer()) {
        const Tcntrl* ownDef = GetDefinition();
        for (const Tcomp* child : s->Children.Items()) {
            if (child->IsTabPage()) {
                std::string pageName = AddTab();
                if (Tcomp* page = Children.FindByName(pageName)) page->CopyInto(child, Name, frame, copies);
                continue;
            }
            std::string n = FreeCopyName(Project, child->TypeName);
            if (n.empty()) continue;  // no usable name: such a child cannot be copied
            auto* c = new Tcomp(frame, Project);
            c->Name = n;
            if (Project) {
                Project->AddName(n);
                if (Tcntrl* cd = Project->FindDefinition(child->TypeName)) Project->IncCount(cd);
            }
            c->CopyInto(child, Name, frame, copies);
            // Overrides what the recursive call derived, using this container's own definition.
            if (ownDef) c->RealParent = ownDef->NoParent ? RealParent : Name;
            Children.Add(c);
        }
    }

    CopyElements(Elements, s->Elements);
}

// Unlike CopyInto, this makes an exact duplicate: name, serial, parents and popup name are taken
// too, and non-page children keep their names.
void Tcomp::Assign(const Tcomp* s) {
    if (!s || s == this) return;
    Name = s->Name;
    Serial = s->Serial;
    ParentName = s->ParentName;
    RealParent = s->RealParent;
    // Frame stays the one this control was made for.
    CopyFields(s);
    PopupName = s->PopupName;
    Selected = false;

    CopyVariables(Vars, s->Vars);

    if (IsContainer()) {
        for (const Tcomp* child : s->Children.Items()) {
            if (child->IsTabPage()) {
                std::string pageName = AddTab();
                if (Tcomp* page = Children.FindByName(pageName)) page->Assign(child);
                continue;
            }
            auto* c = new Tcomp(Frame, Project);
            c->Assign(child);
            Children.Add(c);
        }
    }

    CopyElements(Elements, s->Elements);
}

// Shows the nesting message and refuses once the total depth would pass kMaxNesting; a depth equal
// to it is allowed.
bool NestingAllowed(int32_t levels) {
    if (levels <= kMaxNesting) return true;
    ShowMessage(kNestingMessage);
    return false;
}

int32_t Tcomp::NestingLevel() const {
    int32_t level = 1;
    // Counts this control and each ancestor, so a top-level control is level 1 and its child 2.
    // The self check and the kMaxDepth cap stop a parent chain that loops through names.
    for (const Tcomp* p = GetParentComp(); p && p != this && level <= kMaxDepth; p = p->GetParentComp()) ++level;
    return level;
}

int32_t Tcomp::SubtreeLevels() const {
    // Breadth first, one level at a time: no recursion however deep.
    int32_t levels = 0;
    std::vector<const Tcomp*> level{this}, next;
    // The result counts this control too: a leaf gives 1, a container with children gives 2.
    while (!level.empty() && levels <= kMaxDepth) {
        ++levels;
        next.clear();
        for (const Tcomp* c : level)
            for (const Tcomp* child : c->Children.Items()) next.push_back(child);
        level.swap(next);
    }
    return levels;
}

bool Tcomp::AddChild(Tcomp* child) {
    if (!child) return false;
    // The deepest control of the new subtree would sit at NestingLevel() + SubtreeLevels(): a
    // two-level subtree added under a level-3 control gives 5.
    if (!NestingAllowed(NestingLevel() + child->SubtreeLevels())) return false;
    Children.Add(child);
    return true;
}

Tcomp* Tcomp::AddChildFromDefinition(const std::string& name, Tcntrl* d) {
    if (!d || !Project) return nullptr;
    const Tcntrl* cd = GetDefinition();
    if (cd) {
        // Container rules from this control's definition: a child limit when MaxChildren is
        // positive, an allowed child type, and the parent type the new control's definition
        // demands. Each refusal shows a message and returns null; a control without a definition
        // skips all three.
        if (cd->MaxChildren > 0 && Children.Count() >= cd->MaxChildren) {
            ShowMessage("The container has reached the maximum number of children .");
            return nullptr;
        }
        if (!cd->ChildType.empty() && !SameName(cd->ChildType, d->TypeName)) {
            ShowMessage("The container cannot contain this type of control . Control allowed : " + cd->ChildType);
            return nullptr;
        }
        if (!d->ParentType.empty() && !SameName(d->ParentType, cd->TypeName)) {
            ShowMessage("The control cannot being a child of this control . Parent allowed : " + d->ParentType);
            return nullptr;
        }
    }
    // An empty name asks the project for one; a name that fails CheckName returns null without a
    // message.
    std::string n = name.empty() ? Project->MakeUniqueName(d->TypeName) : name;
    if (Project->CheckName(n, TNameKind::Control) != 0) return nullptr;
    if (!NestingAllowed(NestingLevel() + 1)) return nullptr;

    auto* c = new Tcomp(Frame, Project);
    c->InitFromDefinition(d);
    c->Name = n;
    c->ParentName = Name;
    if (cd) c->RealParent = cd->NoParent ? RealParent : Name;

    Children.Add(c);
    // Only once the control is listed are the definition's counter advanced, the name registered
    // and a node added under this control in the frames tree.
    Project->IncCount(d);
    Project->AddName(n);
    if (Tenviroment* env = EnvironmentOf(Project)) env->AddTreeNode(Name, n);
    return c;
}

// Turns a frame point into control-local coordinates by subtracting the offsets of the control and
// each ancestor up to the frame. For example, (100,80) in a control at (10,10) inside a panel at
// (20,30) gives (70,40). Without a frame only the control's own offset is subtracted.
TPoint ToLocal(TPoint point, const Tcomp* control, const TWinFrame* frame) {
    const Tcomp* a = control;
    for (int depth = 0; a && depth < kMaxDepth; ++depth) {
        point.X -= a->Left;
        point.Y -= a->Top;
        if (!frame || SameName(a->ParentName, frame->Name)) break;
        const Tcomp* up = frame->Comps.FindDeep(a->ParentName);
        if (up == a) break;
        a = up;
    }
    return point;
}

// Gives the point relative to the control's parent; a control placed directly on the frame gets
// the point back unchanged.
TPoint ToParentLocal(TPoint point, const Tcomp* control) {
    const Tcomp* parent = control ? control->GetParentComp() : nullptr;
    return parent ? ToLocal(point, parent, control->Frame) : point;
}

Tcntrl* Tcomp::GetDefinition() const { return Project ? Project->FindDefinition(TypeName) : nullptr; }

Tcomp* Tcomp::GetParentComp() const {
    if (!Frame || SameName(ParentName, Frame->Name)) return nullptr;
    Tcomp* p = Frame->Comps.FindDeep(ParentName);
    return p == this ? nullptr : p;
}

Tcomp* Tcomp::FindInFrame(const std::string& name) const { return Frame ? Frame->Comps.FindDeep(name) : nullptr; }

bool Tcomp::ContainsPoint(int x, int y) const {
    // Edges are inclusive, so a control 10 wide at Left 0 answers for x from 0 through 10.
    return Left <= x && x <= Left + Width && Top <= y && y <= Top + Height;
}

// x and y are frame coordinates, tested against the bounds in the parent's coordinates. A selected
// control's resizer handles win first, then tab headers. Then come the children from last to
// first, so the topmost drawn child is found, and last the control itself.
Tcomp* Tcomp::HitTest(int x, int y) {
    const TPoint q = ToParentLocal({x, y}, this);
    const int px = q.X, py = q.Y;
    if (!ContainsPoint(px, py)) return nullptr;
    if (Selected && Resizer && Resizer->HitTest(x, y) != 0) return this;
    if (IsTabControl()) {
        const int cx = px - Left, cy = py - Top;
        for (Tcomp* page : Children.Items()) {
            const TTabBox& b = page->TabBox;
            if (b.X <= cx && cx <= b.X + b.W && b.Y <= cy && cy <= b.H) {
                // Hitting a hidden page's header makes it the only visible page, as a side effect
                // of the hit test.
                if (!page->Visible) {
                    HideAllTabs();
                    page->Visible = true;
                }
                return page;
            }
        }
    }
    // A hidden tab page cannot be hit, and neither can anything it holds.
    if (IsTabPage() && !Visible) return nullptr;
    const auto& kids = Children.Items();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (Tcomp* hit = (*it)->HitTest(x, y)) return hit;
    return this;
}

// The flags decide which of the requested bounds apply, and a locked control does not change. The
// blocks run in order, so with several flags set the later ones win. Top, bottom, left and right
// dock to the frame's edges using the frame's size.
void Tcomp::SetBounds(int left, int top, int width, int height) {
    const int f = Flags;
    if (f & kFlagLocked) return;
    const int fw = Frame ? Frame->Width : 0;
    const int fh = Frame ? Frame->Height : 0;
    const bool fixedW = f & kFlagWidth, fixedH = f & kFlagHeight;
    if (f & kFlagNone) {
        Top = top;
        Left = left;
        Width = width;
        Height = height;
    }
    if (f & kFlagWidth) {
        Top = top;
        Left = left;
        if (!fixedH) Height = height;
    }
    if (f & kFlagHeight) {
        Top = top;
        Left = left;
        if (!fixedW) Width = width;
    }
    if (f & kFlagTop) {
        Top = 0;
        Left = 0;
        Width = fw;
        if (!fixedH) Height = height;
    }
    // Height is set before Top, which depends on it: in a 300-high frame a 40-high control lands
    // at Top 260.
    if (f & kFlagBottom) {
        Width = fw;
        if (!fixedH) Height = height;
        Top = fh - Height;
        Left = 0;
    }
    if (f & kFlagLeft) {
        if (!fixedW) Width = width;
        Height = fh;
        Top = 0;
        Left = 0;
    }
    if (f & kFlagRight) {
        if (!fixedW) Width = width;
        Height = fh;
        Top = 0;
        Left = fw - Width;
    }
    if (f & kFlagMoveOnly) {
        Top = top;
        Left = left;
    }
    // Pages fill the tab control below a 20-pixel header strip, as AddTab lays them out.
    if (IsTabControl()) {
        for (Tcomp* page : Children.Items()) {
            page->Width = Width;
            page->Height = Height - 20;
            page->Top = 20;
        }
    }
}

// Reapplies the flags to the current bounds, so docked controls follow a changed frame size.
void Tcomp::Realign() { SetBounds(Left, Top, Width, Height); }

// Converts Left and Top from frame coordinates into the parent's coordinates.
void Tcomp::MakeRelativeToParent() {
    const TPoint q = ToParentLocal({Left, Top}, this);
    Left = q.X;
    Top = q.Y;
}

// A container clears the selection inside itself; any other control clears it inside its sibling
// containers.
void Tcomp::DeselectDescendants() {
    if (IsContainer()) {
        DeselectTree(Children);
        return;
    }
    Tcomp* p = GetParentComp();
    if (!p) return;
    for (Tcomp* sibling : p->Children.Items())
        if (sibling->IsContainer()) DeselectTree(sibling->Children);
}

// Deselects every control in this subtree whose parent differs from parentName, keeping the
// selection to one set of siblings.
void Tcomp::DeselectOutside(const std::string& parentName) {
    if (!SameName(ParentName, parentName) && Selected) Deselect(this);
    if (IsContainer())
        for (Tcomp* child : Children.Items()) child->DeselectOutside(parentName);
}

std::string Tcomp::AddTab() {
    std::string n;
    if (Project) {
        // A page never takes a name that is already registered.
        while (Project->CheckName("tab" + std::to_string(Project->TabCounter()), TNameKind::TabPage) != 0 &&
               Project->TabCounter() < kMaxCounter)
            Project->IncTabCounter();
        n = "tab" + std::to_string(Project->TabCounter());
        // The counter is at its end and its name taken: no page.
        if (Project->CheckName(n, TNameKind::TabPage) != 0) return std::string();
        Project->IncTabCounter();
        Project->AddName(n);
    } else {
        // Without a project the page is named from the child count, such as tab2 for a third page.
        n = "tab" + std::to_string(Children.Count());
    }
    auto* page = new Tcomp(Frame, Project);
    page->Name = n;
    page->ParentName = Name;
    page->Style = kStyleContainer;
    page->TypeName = kTabPageType;
    // New pages start hidden; a header hit test or DeleteTab makes one visible.
    page->Visible = false;
    page->Top = 20;
    page->Left = 0;
    page->Width = Width;
    page->Height = Height - 20;
    page->Color = 0xFFFFFF;
    Children.Add(page);
    return n;
}

void Tcomp::DeleteTab(const std::string& name) {
    Tcomp* page = Children.FindByName(name);
    if (!page) return;
    // Deleting the visible page shows the first other page, so the control keeps a page on view.
    if (page->Visible) {
        page->Visible = false;
        for (Tcomp* other : Children.Items()) {
            if (other != page) {
                other->Visible = true;
                break;
            }
        }
    }
    if (Project) {
        Project->ForgetComp(page);
        // References to the page are dropped and, when the undo history has a pending deletion of
        // it, recorded in that deletion's Lost list.
        uAction* deletion = Project->Undo ? Project->Undo->DeletionOf(page) : nullptr;
        Project->DropReferencesTo(page, deletion ? &deletion->Lost : nullptr);
    }
    // The page is only unlisted and its name released; the object stays alive, and FreeTab also
    // deletes it.
    Children.Remove(page);
    if (Project) Project->RemoveName(page->Name);
}

void Tcomp::FreeTab(const std::string& name) {
    // Looked up before DeleteTab, which takes it out of Children.
    Tcomp* page = Children.FindByName(name);
    if (!page) return;
    DeleteTab(name);
    delete page;
}

void Tcomp::HideAllTabs() {
    for (Tcomp* child : Children.Items()) child->Visible = false;
}
