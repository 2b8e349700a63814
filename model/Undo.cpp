// The project's undo list: bounds changes and deleted controls, newest first.
#include "FrameWinClasses.h"

namespace {

// A copy made for a frame leaves popup menus behind; the deleted controls had
// them. Children are copied in order, and one that could not be copied is
// missing, so the copies are matched by type as they come.
void RestorePopupNames(Tcomp* restored, const Tcomp* saved) {
    restored->PopupName = saved->PopupName;
    const auto& copies = restored->Children.Items();
    size_t next = 0;
    for (const Tcomp* child : saved->Children.Items())
        if (next < copies.size() && SameName(copies[next]->TypeName, child->TypeName))
            RestorePopupNames(copies[next++], child);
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
        const bool onFrame = SameName(saved->ParentName, frame->Name);
        Tcomp* parent = onFrame ? nullptr : frame->Comps.FindDeep(saved->ParentName);
        if ((onFrame || parent) && project->CheckName(saved->Name) == 0) {
            Tenviroment* env = Env ? Env : project->Env;
            if (onFrame) {
                Tcomp* restored = frame->AddControl(saved->Name, saved->TypeName, "", project);
                if (restored) {
                    restored->CopyInto(saved, saved->ParentName, frame);
                    restored->ParentName = saved->ParentName;
                    RestorePopupNames(restored, saved);
                    // The copied children need their nodes as well.
                    if (env) env->AddTreeNode(frame->Name, restored->Name);
                }
            } else {
                auto* restored = new Tcomp(frame, project);
                restored->Assign(saved);
                if (!parent->AddChild(restored)) {
                    delete restored;  // its place is now too deep
                } else {
                    if (restored->TypeName == "TAB") {
                        parent->HideAllTabs();
                        restored->Visible = true;
                    }
                    project->AddName(restored->Name);
                    if (env) env->AddTreeNode(saved->ParentName, saved->Name);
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
