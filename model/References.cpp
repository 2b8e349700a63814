// References between the parts of a design that the generated code writes
// as identifiers: control-list variables (an up-down's buddy) and popup
// bindings. Each must name something the program makes, through deletions,
// undo and renames.
#include <unordered_map>

#include "FrameWinClasses.h"
#include "ModelWalk.h"

namespace {

const std::string kNull = "NULL";

// The control-list variables of c, by index.
template <class Visit>
void EachControlList(Tcomp* c, Visit&& visit) {
    const TvariablesList& vars = c->Vars;
    for (int32_t i = 0; i < vars.Count(); ++i)
        if (vars.Get(i)->Kind == kVarCntrList) visit(i, vars.Get(i)->Value);
}

void SetValue(Tcomp* c, int32_t index, const std::string& value) {
    if (c->Vars.Get(index)->Value != value) c->Vars.Get(index)->Value = value;
}

Tcomp* FindBySerial(TwfProject* project, uint64_t serial, bool saved) {
    Tcomp* found = nullptr;
    auto look = [&](Tcomp* c) {
        if (!found && c->Serial == serial) found = c;
    };
    EachComp(project, look);
    if (!found && saved) EachSavedComp(project, look);
    return found;
}

// A live control of exactly that name: the generated code compares names
// with their letter case.
bool NamesLiveControl(const TwfProject* project, const std::string& name) {
    const Tcomp* c = project->FindComp(name);
    return c && c->Name == name;
}

}  // namespace

uAction* TUndoActionList::DeletionOf(const Tcomp* control) const {
    uAction* newest = Get(0);
    return newest && control && newest->Kind == kUndoDelete && newest->Comp &&
                   newest->Comp->Serial == control->Serial
               ? newest
               : nullptr;
}

void TwfProject::DropReferencesTo(const Tcomp* root, std::vector<TLostReference>* lost) {
    if (!root) return;
    std::unordered_map<std::string, uint64_t> gone;
    EachInTree(const_cast<Tcomp*>(root), [&](Tcomp* c) { gone.emplace(c->Name, c->Serial); });
    auto drop = [&](Tcomp* c) {
        EachControlList(c, [&](int32_t i, const std::string& value) {
            auto it = gone.find(value);
            if (it == gone.end()) return;
            if (lost) lost->push_back({c->Serial, c->Vars.Get(i)->Name, it->second});
            SetValue(c, i, kNull);
        });
    };
    // The tree itself is skipped: it goes (or into the undo list) whole.
    for (int32_t f = 0; Frames && f < Frames->Count(); ++f) {
        const auto& top = Frames->GetFrame(f)->Comps.Items();
        std::vector<Tcomp*> pending(top.rbegin(), top.rend());
        while (!pending.empty()) {
            Tcomp* c = pending.back();
            pending.pop_back();
            if (c == root) continue;
            drop(c);
            pending.insert(pending.end(), c->Children.Items().rbegin(), c->Children.Items().rend());
        }
    }
    // A saved copy of this very control is the one its undo brings back.
    if (Undo)
        for (int32_t i = 0; i < Undo->Count(); ++i)
            if (Tcomp* copy = Undo->Get(i)->Comp; copy && copy->Serial != root->Serial) EachInTree(copy, drop);
}

void TwfProject::MendRestoredReferences(Tcomp* restored, const Tcomp* saved, const uAction& action) {
    if (!restored || !saved) return;
    // The members brought back, by identity, and the names they had.
    std::unordered_map<uint64_t, Tcomp*> members;
    EachInTree(restored, [&](Tcomp* c) { members.emplace(c->Serial, c); });
    std::unordered_map<std::string, std::string> renamed;
    EachInTree(const_cast<Tcomp*>(saved), [&](Tcomp* s) {
        auto it = members.find(s->Serial);
        if (it != members.end() && it->second->Name != s->Name) renamed.emplace(s->Name, it->second->Name);
    });
    EachInTree(restored, [&](Tcomp* c) {
        EachControlList(c, [&](int32_t i, const std::string& value) {
            auto it = renamed.find(value);
            if (it != renamed.end()) SetValue(c, i, it->second);
        });
    });
    for (const TLostReference& ref : action.Lost) {
        auto target = members.find(ref.Target);
        if (target == members.end()) continue;
        Tcomp* referrer = FindBySerial(this, ref.Referrer, true);
        if (!referrer) continue;
        // A variable chosen anew meanwhile keeps its choice.
        Tvariable* v = referrer->Vars.FindByName(ref.Variable);
        if (v && v->Kind == kVarCntrList && v->Value == kNull) v->Value = target->second->Name;
    }
    EachInTree(restored, [&](Tcomp* c) {
        EachControlList(c, [&](int32_t i, const std::string& value) {
            if (value != kNull && !NamesLiveControl(this, value)) SetValue(c, i, kNull);
        });
        if (!c->PopupName.empty()) c->PopupName = PopupBinding(c->PopupName);
    });
}

void TwfProject::FollowCopies(const TCopies& copies) {
    for (const auto& entry : copies) {
        Tcomp* copy = entry.second;
        EachControlList(copy, [&](int32_t i, const std::string& value) {
            auto it = copies.find(value);
            if (it != copies.end()) SetValue(copy, i, it->second->Name);
        });
    }
}

std::string TwfProject::PopupBinding(const std::string& name) const {
    const TWinMenuItem* item = Popups ? Popups->FindItem(name) : nullptr;
    if (!item) return std::string();
    const bool menu = Popups->FindMenu(name) == item;
    return menu || item->ChildCount() > 0 ? item->Name : std::string();
}

void TwfProject::DropUnboundPopupRefs() {
    // One in other letter case takes the entry's own spelling, which the
    // generated code needs.
    auto keep = [&](std::string& popup) {
        if (popup.empty()) return;
        if (std::string binding = PopupBinding(popup); binding != popup) popup = binding;
    };
    for (int32_t i = 0; Frames && i < Frames->Count(); ++i) keep(Frames->GetFrame(i)->PopupName);
    EachComp(this, [&](Tcomp* c) { keep(c->PopupName); });
    EachSavedComp(this, [&](Tcomp* c) { keep(c->PopupName); });
}
