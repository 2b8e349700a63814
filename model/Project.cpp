/*
 * Keeps a design project's registered names and its frames. TNameRegistry stores each name in
 * order, plus a count per UpperGreek key that lookups and removals use. TwfProject owns the
 * control definitions, frames, popup menus and undo list. Its rename methods first get a code from
 * CheckName, then update the registry, the tree view, parent names, control-list variables and
 * popup bindings that still hold the old name. TwFrames adds and deletes frames through the
 * project, so their names are registered and released and the current and main frame pointers are
 * cleared.
 */
#include "FrameWinClasses.h"
#include "ModelWalk.h"

// ------------------------------------------------------ name registry

bool TNameRegistry::Has(const std::string& name) const {
    // Keys are compared, not spellings: two names with the same UpperGreek key count as one name
    // here.
    auto it = index_.find(UpperGreek(name));
    return it != index_.end() && it->second > 0;
}

void TNameRegistry::Add(const std::string& name) {
    // No duplicate check: adding a name twice lists it twice and raises its key's count to 2, and
    // each RemoveSameName takes one away.
    names_.push_back(name);
    ++index_[UpperGreek(name)];
}

bool TNameRegistry::RemoveSameName(const std::string& name) {
    for (size_t i = 0; i < names_.size(); ++i) {
        // Only the first entry SameName matches is removed; the count comes off that entry's own
        // key, which leaves the index at zero so Has turns false after the last copy.
        if (SameName(names_[i], name)) {
            auto it = index_.find(UpperGreek(names_[i]));
            if (it != index_.end() && --it->second <= 0) index_.erase(it);
            names_.erase(names_.begin() + i);
            return true;
        }
    }
    // False when no listed name matches; the index is left untouched.
    return false;
}

void TNameRegistry::Assign(const TStringList& names) {
    // The whole registry is replaced; duplicates in names are listed and counted as Add does.
    Clear();
    names_.reserve(names.size());
    for (const auto& n : names) Add(n);
}

void TNameRegistry::Clear() {
    names_.clear();
    index_.clear();
}

// ------------------------------------------------------------ project

namespace {
// Removes c and every descendant from list, depth first, so no child of a removed control stays
// behind.
void ForgetTree(TCompList& list, const Tcomp* c) {
    list.Remove(c);
    for (Tcomp* child : c->Children.Items()) ForgetTree(list, child);
}
}  // namespace

TwfProject::TwfProject(Tenviroment* env) : Env(env) {
    Cntrls = new TCntrlList(true);
    Frames = new TwFrames();
    Popups = new TWinMainMenu(nullptr);
    Undo = new TUndoActionList(env);
    Undo->Owner = this;
}

TwfProject::~TwfProject() {
    // References first, then everything that holds controls, definitions last,
    // so nothing is ever reached after it was freed.
    Selection.Clear();
    Clipboard.Clear();
    delete Undo;
    Undo = nullptr;
    delete Frames;
    Frames = nullptr;
    MainFrame = nullptr;
    delete Popups;
    Popups = nullptr;
    delete Cntrls;
    Cntrls = nullptr;
    Names.Clear();
}

int32_t TwfProject::AddName(const std::string& name) {
    // The name is stored only when CheckName returns 0; any other code comes back and nothing is
    // stored.
    int32_t code = CheckName(name);
    if (code == 0) Names.Add(name);
    return code;
}

void TwfProject::RemoveName(const std::string& name) { Names.RemoveSameName(name); }

int32_t TwfProject::RenameControl(Tcomp* control, const std::string& newName) {
    // Any nonzero code leaves the control and the registry unchanged.
    int32_t code = CheckName(newName, NameKindOf(control), control->Name);
    if (code != 0) return code;
    // The old name leaves the registry before the new one enters, so AddName's own check no longer
    // meets the old name.
    Names.RemoveSameName(control->Name);
    control->Name = newName;
    AddName(newName);
    return 0;
}

void TwfProject::RenameParentRefs(TCompList* list, const std::string& newName, const std::string& oldName) {
    // Recurses through every child list; ParentName and RealParent change only on an exact,
    // case-sensitive match with oldName.
    if (!list) return;
    for (Tcomp* c : list->Items()) {
        if (c->ParentName == oldName) c->ParentName = newName;
        if (c->RealParent == oldName) c->RealParent = newName;
        RenameParentRefs(&c->Children, newName, oldName);
    }
}

namespace {

// Every frame's and control's popup binding, the undo list's saved copies
// included: a control brought back must not name a menu that is gone.
template <class Visit>
void EachBinding(TwfProject* project, Visit&& visit) {
    // Without frames nothing is visited, not even live controls or saved copies.
    if (!project->Frames) return;
    for (int32_t i = 0; i < project->Frames->Count(); ++i) visit(project->Frames->GetFrame(i)->PopupName);
    EachComp(project, [&](Tcomp* c) { visit(c->PopupName); });
    EachSavedComp(project, [&](Tcomp* c) { visit(c->PopupName); });
}

}  // namespace

int32_t TwfProject::RenameComp(Tcomp* control, const std::string& newName) {
    if (!control) return 2;
    const std::string oldName = control->Name;
    const int32_t code = CheckName(newName, NameKindOf(control), oldName);
    if (code != 0) return code;
    Tenviroment* env = EnvironmentOf(this);
    ITreeView* tree = env ? env->Tree : nullptr;
    // The tree node is looked up by the old name before anything changes; after RenameControl it
    // could not be found.
    TTreeNode* node = tree ? tree->FindNode(oldName) : nullptr;
    // Only the control's own subtree has its parent names rewritten.
    RenameParentRefs(&control->Children, newName, oldName);
    // Its result is ignored: the name was already checked above.
    RenameControl(control, newName);
    if (node) tree->SetNodeText(node, newName);
    // Control-list variables that chose it follow it, also in what undo may
    // bring back: the generated code would name a window nobody makes.
    auto follow = [&](Tcomp* c) {
        const TvariablesList& vars = c->Vars;
        // The match with oldName is exact, so a variable naming the control in other letter case
        // is left as it is.
        for (int32_t i = 0; i < vars.Count(); ++i)
            if (vars.Get(i)->Kind == kVarCntrList && vars.Get(i)->Value == oldName) c->Vars.Get(i)->Value = newName;
    };
    EachComp(this, follow);
    EachSavedComp(this, follow);
    // The property sheet showing it goes on showing it, whichever window
    // renamed it.
    if (IPropertyGrid* grid = env ? env->Props : nullptr; grid && grid->Subject == oldName) {
        grid->Subject = newName;
        grid->SetValueOf("Name", newName);
    }
    return 0;
}

int32_t TwfProject::RenameFrame(TWinFrame* frame, const std::string& newName) {
    if (!frame) return 2;
    const std::string oldName = frame->Name;
    // AcceptsName also lets a frame keep its own name, so a change only in letter case goes
    // through; otherwise CheckName is asked again for the code to return.
    if (!AcceptsName(oldName, newName, TNameKind::Frame)) return CheckName(newName, TNameKind::Frame, oldName);
    Tenviroment* env = EnvironmentOf(this);
    ITreeView* tree = env ? env->Tree : nullptr;
    if (TTreeNode* node = tree ? tree->FindNode(oldName) : nullptr) tree->SetNodeText(node, newName);
    RemoveName(oldName);
    frame->Name = newName;
    AddName(newName);
    if (frame->Form) frame->Form->SetName(newName);
    // Skipped only for identical names; a case-only change still rewrites parent names, since that
    // comparison is exact.
    if (oldName != newName) RenameParentRefs(&frame->Comps, newName, oldName);
    // A menu still named after the old frame follows it; one named by the
    // user keeps its name.
    if (TWinMainMenu* menu = frame->MainMenu; menu && SameName(menu->Name, oldName + "_MM")) {
        RemoveName(menu->Name);
        menu->Name = FreeMainMenuName(newName);
        AddName(menu->Name);
    }
    return 0;
}

bool TwfProject::AcceptsName(const std::string& current, const std::string& wanted, TNameKind kind) const {
    const int32_t code = CheckName(wanted, kind, current);
    // Example: current Main, wanted MAIN: a code 1 refusal is accepted because SameName holds;
    // code 1 for a different name is refused.
    return code == 0 || (code == 1 && SameName(current, wanted));
}

std::string TwfProject::FreeMainMenuName(const std::string& frameName) const {
    const std::string base = frameName + "_MM";
    if (CheckName(base) == 0) return base;
    // A number added changes nothing for a name refused by rule (a frame
    // named in a file before the rule).
    if (ReservedByRule(base)) return base;
    // If Main_MM and Main_MM1 are taken, Main_MM2 is returned; code 2 or reaching kMaxCounter ends
    // the search with the base name.
    for (int32_t n = 1; n < kMaxCounter; ++n) {
        std::string name = base + std::to_string(n);
        const int32_t code = CheckName(name);
        if (code == 0) return name;
        if (code == 2) break;
    }
    return base;
}

void TwfProject::RenamePopupRefs(const std::string& oldName, const std::string& newName) {
    EachBinding(this, [&](std::string& popup) {
        // Matches use SameName, so any letter case of oldName is replaced.
        if (!popup.empty() && SameName(popup, oldName)) popup = newName;
    });
}

Tcomp* TwfProject::FindComp(const std::string& name) const {
    if (!Frames) return nullptr;
    // The current frame is searched first, so a name there wins over the same name elsewhere; the
    // loop then skips that frame.
    if (TWinFrame* cur = Frames->Current)
        if (Tcomp* c = cur->Comps.FindDeep(name)) return c;
    for (int32_t i = 0; i < Frames->Count(); ++i) {
        TWinFrame* f = Frames->GetFrame(i);
        if (f == Frames->Current) continue;
        if (Tcomp* c = f->Comps.FindDeep(name)) return c;
    }
    return nullptr;
}

void TwfProject::IncCount(Tcntrl* definition) {
    // Null is ignored, and the count stops at kMaxCounter.
    if (definition && definition->Count < kMaxCounter) ++definition->Count;
}

std::string TwfProject::MakeUniqueName(const std::string& typeName) const {
    Tcntrl* d = Cntrls->FindByType(typeName);
    if (!d) return std::string();
    // Example: definition Button with Count 3 gives Button3; the count is not raised here, and an
    // unknown type gives an empty string.
    return d->TypeName + std::to_string(d->Count);
}

Tcntrl* TwfProject::FindDefinition(const std::string& typeName) const { return Cntrls->FindByType(typeName); }

void TwfProject::ForgetComp(const Tcomp* control) {
    if (!control) return;
    ForgetTree(Selection, control);
    ForgetTree(Clipboard, control);
}

// ------------------------------------------------------------- frames

TwFrames::TwFrames() = default;
TwFrames::~TwFrames() { Current = nullptr; }

int32_t TwFrames::AddFrame(const std::string& name, TwfProject* project) {
    // An empty name becomes Frame plus GetCreated(), e.g. Frame3 when it returns 3.
    std::string n = name.empty() ? "Frame" + std::to_string(List.GetCreated()) : name;
    int32_t code = project->CheckName(n, TNameKind::Frame);
    // A refused name creates nothing and returns CheckName's code.
    if (code != 0) return code;
    auto* f = new TWinFrame(n, project);
    List.Add(f);
    project->AddName(n);
    Current = f;
    f->ApplyBounds();
    f->BringToFront();
    return 0;
}

bool TwFrames::DeleteFrame(const std::string& name, TwfProject* project) {
    TWinFrame* f = List.FindByName(name);
    if (!f) return false;
    // No pointer may outlive its frame (its controls leave the selection and
    // clipboard as they are freed).
    if (Current == f) Current = nullptr;
    if (project->MainFrame == f) project->MainFrame = nullptr;
    // References to each top-level control and its subtree are dropped without recording them as
    // lost.
    for (const Tcomp* c : f->Comps.Items()) project->DropReferencesTo(c, nullptr);
    // The name is copied before DeleteByName, since the frame is gone afterwards.
    const std::string frameName = f->Name;
    List.DeleteByName(name);
    project->RemoveName(frameName);
    return true;
}

TWinFrame* TwFrames::GetFrame(int32_t index) const { return List.Get(index); }
TWinFrame* TwFrames::FindFrame(const std::string& name) const { return List.FindByName(name); }

TWinFrame* TwFrames::FindBySerial(uint64_t serial) const {
    for (int32_t i = 0; i < List.Count(); ++i)
        if (List.Get(i)->Serial == serial) return List.Get(i);
    return nullptr;
}
