// The project's undo list: bounds changes and deleted controls, newest first.
#include "FrameWinClasses.h"

namespace {

// A copy made for a frame leaves popup menus and identities behind; the
// deleted controls had them. Children are copied in order, and one that could
// not be copied is missing, so the copies are matched by type as they come.
void RestorePopupNamesAndIdentities(Tcomp* restored, const Tcomp* saved) {
    restored->PopupName = saved->PopupName;
    restored->Serial = saved->Serial;
    const auto& copies = restored->Children.Items();
    size_t next = 0;
    for (const Tcomp* child : saved->Children.Items())
        if (next < copies.size() && SameName(copies[next]->TypeName, child->TypeName))
            RestorePopupNamesAndIdentities(copies[next++], child);
}

Tcomp* FindBySerial(const TCompList& list, uint64_t serial) {
    for (Tcomp* c : list.Items()) {
        if (c->Serial == serial) return c;
        if (Tcomp* deeper = FindBySerial(c->Children, serial)) return deeper;
    }
    return nullptr;
}

// Whether the parent's rules still take the saved control, as placing it
// there anew would be refused otherwise; asked without a message, since
// undo reports nothing.
bool ParentTakes(const TwfProject* project, const Tcomp* parent, const Tcomp* saved) {
    const Tcntrl* d = project->FindDefinition(saved->TypeName);
    if (!parent) return !d || d->ParentType.empty() || SameName(d->ParentType, "frame");
    if (parent->NestingLevel() + saved->SubtreeLevels() > kMaxNesting) return false;
    // Tab pages are made by their tab control, under no container rule.
    const Tcntrl* pd = project->FindDefinition(parent->TypeName);
    if (!pd || saved->IsTabPage()) return true;
    if (pd->MaxChildren > 0 && parent->Children.Count() >= pd->MaxChildren) return false;
    if (!pd->ChildType.empty() && !SameName(pd->ChildType, saved->TypeName)) return false;
    return !d || d->ParentType.empty() || SameName(d->ParentType, pd->TypeName);
}

}  // namespace

TUndoActionList::TUndoActionList(Tenviroment* env) : Env(env) {}

TUndoActionList::~TUndoActionList() { Clear(); }

uAction* TUndoActionList::Get(int32_t index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return actions_[index];
}

void TUndoActionList::Add(Tcomp* control, int32_t kind) {
    if (!control) return;
    while (Count() >= kMaxActions) Delete(Count() - 1);

    auto* action = new uAction;
    action->Kind = kind;
    TWinFrame* frame = control->Frame;
    action->FrameSerial = frame ? frame->Serial : 0;
    if (kind == kUndoDelete) {
        TwfProject* project = frame && frame->Project ? frame->Project : control->Project;
        // The copy keeps the frame the control came from, not whichever
        // frame is current; it is only used again once that frame is
        // found alive by its serial.
        action->Comp = new Tcomp(frame, project);
        action->Comp->Assign(control);
        if (const Tcomp* parent = control->GetParentComp()) action->ParentSerial = parent->Serial;
    } else {
        action->Name = control->Name;
        action->FrameName = frame ? frame->Name : std::string();
        action->Left = control->Left;
        action->Top = control->Top;
        action->Width = control->Width;
        action->Height = control->Height;
    }
    actions_.insert(actions_.begin(), action);
}

void TUndoActionList::AddBounds(Tcomp* control, int32_t left, int32_t top, int32_t width, int32_t height) {
    if (!control) return;
    Add(control, kUndoBounds);
    uAction* action = actions_.front();
    action->Left = left;
    action->Top = top;
    action->Width = width;
    action->Height = height;
}

void TUndoActionList::Undo() {
    if (actions_.empty()) return;
    uAction* action = actions_.front();
    TwfProject* project = Owner ? Owner : (Env ? Env->Project : nullptr);
    // Frames are found by serial: a deleted frame is simply not found, and
    // a new frame that took its name is not mistaken for it.
    TWinFrame* frame = project && project->Frames && action->FrameSerial != 0
                           ? project->Frames->FindBySerial(action->FrameSerial)
                           : nullptr;

    if (action->Kind == kUndoDelete && action->Comp && frame) {
        const Tcomp* saved = action->Comp;
        // The very parent it was deleted from, whatever it is called now;
        // a control that took the parent's old name is not it.
        Tcomp* parent = action->ParentSerial ? FindBySerial(frame->Comps, action->ParentSerial) : nullptr;
        const bool onFrame = action->ParentSerial == 0;
        if ((onFrame || parent) && project->CheckName(saved->Name, NameKindOf(saved)) == 0 &&
            ParentTakes(project, parent, saved)) {
            Tenviroment* env = Env ? Env : project->Env;
            if (onFrame) {
                Tcomp* restored = frame->AddControl(saved->Name, saved->TypeName, "", project);
                if (restored) {
                    restored->CopyInto(saved, frame->Name, frame);
                    restored->ParentName = frame->Name;
                    RestorePopupNamesAndIdentities(restored, saved);
                    project->MendRestoredReferences(restored, saved, *action);
                    // The copied children need their nodes as well.
                    if (env) env->AddTreeNode(frame->Name, restored->Name);
                }
            } else {
                auto* restored = new Tcomp(frame, project);
                restored->Assign(saved);
                if (restored->ParentName != parent->Name) {
                    // The parent was renamed since; its children follow it.
                    if (restored->RealParent == restored->ParentName) restored->RealParent = parent->Name;
                    restored->ParentName = parent->Name;
                }
                if (!parent->AddChild(restored)) {
                    delete restored;
                } else {
                    if (restored->TypeName == kTabPageType) {
                        parent->HideAllTabs();
                        restored->Visible = true;
                    }
                    project->AddName(restored->Name);
                    project->MendRestoredReferences(restored, saved, *action);
                    if (env) env->AddTreeNode(parent->Name, restored->Name);
                }
            }
        }
    } else if (action->Kind == kUndoBounds && frame && SameName(frame->Name, action->FrameName)) {
        if (Tcomp* target = frame->Comps.FindDeep(action->Name))
            target->SetBounds(action->Left, action->Top, action->Width, action->Height);
    }
    Delete(0);
}

bool TUndoActionList::Delete(int32_t index) {
    if (index < 0 || index >= Count()) return false;
    uAction* action = actions_[index];
    actions_.erase(actions_.begin() + index);
    delete action->Comp;
    delete action;
    return true;
}

void TUndoActionList::Clear() {
    while (!actions_.empty()) Delete(0);
}
