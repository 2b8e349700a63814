// Frames: a designed top-level window with its controls, its design window
// and its back buffer (painting lives in FramePaint.cpp).
#include "FrameWinClasses.h"
#include "GuiModule.h"

namespace {

uint64_t NextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

}  // namespace

TWinFrame::TWinFrame(const std::string& name, TwfProject* project)
    : Name(name), Caption(name), Project(project), Serial(NextSerial()) {
    int sw, sh;
    ScreenSize(sw, sh);
    Top = sh / 2 - Height / 2;
    Left = sw / 2 - Width / 2;
    Bitmap = new TBitmap();

    Tenviroment* env = EnvironmentOf(project);
    if (env && env->Windows) Form = env->Windows->CreateDesignWindow();
    if (!Form) return;
    Form->Events = TCHClass::FrameEvents();
    Form->SetName(name);
    Form->Tag = this;
    Bitmap->SetSize(Form->Width(), Form->Height());
    Form->SetBounds(Left, Top, Width, Height);
}

TWinFrame::~TWinFrame() {
    if (Form) {
        // Its last events must not reach a frame half destroyed.
        Form->Events = {};
        Form->Tag = nullptr;
        Form.reset();
    }
    // The controls go next, while the frame they point at still exists.
    while (Comps.Count() > 0) {
        Tcomp* c = Comps.Get(Comps.Count() - 1);
        Comps.Remove(c);
        delete c;
    }
    delete Bitmap;
    Bitmap = nullptr;
    delete MainMenu;
    MainMenu = nullptr;
}

Tcomp* TWinFrame::AddControl(const std::string& name, const std::string& typeName,
                             const std::string& parentName, TwfProject* project) {
    TwfProject* p = project ? project : Project;
    if (!p) return nullptr;
    std::string q = parentName.empty() ? Name : parentName;
    const std::string n = name.empty() ? p->MakeUniqueName(typeName) : name;
    if (p->CheckName(n, TNameKind::Control) != 0) return nullptr;
    Tcntrl* d = p->FindDefinition(typeName);
    if (!d) return nullptr;  // a type the library lacks is never placed

    TCompList* target = nullptr;
    if (SameName(q, Name)) {
        if (!d->ParentType.empty() && !SameName(d->ParentType, "frame")) {
            ShowMessage(
                "This control cannot be added in a frame. It must be added inside another control. Parent control : " +
                d->ParentType);
            return nullptr;
        }
        target = &Comps;
        q = Name;
    } else {
        Tcomp* parent = Comps.FindDeep(q);
        if (!parent) return nullptr;
        if (!NestingAllowed(parent->NestingLevel() + 1)) return nullptr;
        target = &parent->Children;
        q = parent->Name;
    }
    // The parent's own spelling: renames and tree lookups compare exactly.

    auto* c = new Tcomp(this, p);
    c->InitFromDefinition(d);
    c->Name = n;
    c->ParentName = q;
    c->RealParent = q;
    target->Add(c);
    p->IncCount(d);
    p->AddName(n);
    if (Tenviroment* env = EnvironmentOf(p)) env->AddTreeNode(q, n);
    return c;
}

int32_t TWinFrame::DeleteControl(const std::string& nameArg, TwfProject* project) {
    const std::string name = nameArg;  // the argument may be the doomed control's own name
    TwfProject* p = project ? project : Project;
    if (p)
        if (Tcomp* c = Comps.FindDeep(name)) {
            p->ForgetComp(c);
            // What named it names nothing now; its undo names it again.
            uAction* deletion = p->Undo ? p->Undo->DeletionOf(c) : nullptr;
            p->DropReferencesTo(c, deletion ? &deletion->Lost : nullptr);
        }
    if (!Comps.DeleteByName(name)) return 2;
    if (p) p->RemoveName(name);
    return 0;
}

Tcomp* TWinFrame::HitTestTop(int x, int y) {
    const auto& items = Comps.Items();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (Tcomp* hit = (*it)->HitTest(x, y)) return hit;
    return nullptr;
}

void TWinFrame::BuildLclMenu(IMenuEntry* entry, const TWinMenuItem* item) {
    if (!entry || !item) return;
    if (item->Caption.empty()) {
        for (const TWinMenuItem* child : item->Items) BuildLclMenu(entry, child);
        return;
    }
    IMenuEntry* sub = entry->Add(item->Caption);
    for (const TWinMenuItem* child : item->Items) BuildLclMenu(sub, child);
}

void TWinFrame::RebuildMenu() {
    if (!MainMenu || !Form) return;
    IMenuEntry* bar = Form->MenuBar();
    if (!bar) bar = Form->NewMenuBar();
    BuildLclMenu(bar, MainMenu->Root);
}

void TWinFrame::CopyFrom(const TWinFrame* other, TwfProject* project) {
    if (!other || other == this) return;
    TwfProject* p = project ? project : Project;
    Width = other->Width;
    Height = other->Height;
    Top = other->Top + 50;
    Left = other->Left + 50;
    Color = other->Color;
    ColorEnabled = other->ColorEnabled;
    Bitmap->SetSize(Width, Height);

    if (p) {
        Tenviroment* env = EnvironmentOf(p);
        TCopies copies;
        for (const Tcomp* s : other->Comps.Items()) {
            // A copy takes the next automatic name that is still free.
            const std::string n = Tcomp::FreeCopyName(p, s->TypeName);
            if (n.empty()) continue;
            Tcomp* c = AddControl(n, s->TypeName, Name, p);
            if (!c) continue;  // its type is missing or refuses the frame
            c->CopyInto(s, Name, this, &copies);
            c->ParentName = Name;
            if (env) env->AddTreeNode(Name, c->Name);
        }
        p->FollowCopies(copies);
    }

    if (other->MainMenu) {
        delete MainMenu;
        MainMenu = new TWinMainMenu(this);
        MainMenu->CopyFrom(other->MainMenu);
        // The automatic name may be taken by the menu of a frame renamed
        // since; two menus of one name would declare one handle twice.
        MainMenu->Name = p ? p->FreeMainMenuName(Name) : Name + "_MM";
        if (p) p->AddName(MainMenu->Name);
        if (Form) Form->NewMenuBar();
        RebuildMenu();
    }
    ApplyBounds();
}

void TWinFrame::ApplyBounds() {
    Updating = true;
    if (Form) {
        Form->SetBounds(Left, Top, Width, Height);
        Form->SetCaption(Caption);
    }
    Bitmap->SetSize(Width, Height);
    Updating = false;
}

void TWinFrame::SyncFromForm() {
    if (Updating || !Form) return;
    // Position and size as ApplyBounds sets them, so a round trip changes nothing.
    Left = Form->Left();
    Top = Form->Top();
    Width = Form->Width();
    Height = Form->Height();
    Bitmap->SetSize(Width, Height);
}

void TWinFrame::BringToFront() {
    if (!Form) return;
    Form->SetStayOnTop(true);
    Form->Show();
}

void TWinFrame::RealignAll() {
    for (Tcomp* c : Comps.Items()) c->Realign();
}
