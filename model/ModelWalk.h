// Walks over a project's controls, for the routines that keep names and
// references in step across the whole project.
#pragma once

#include <vector>

#include "FrameWinClasses.h"

// The control and its descendants, each before its children; no recursion
// however deep the tree.
template <class Visit>
void EachInTree(Tcomp* root, Visit&& visit) {
    if (!root) return;
    std::vector<Tcomp*> pending{root};
    while (!pending.empty()) {
        Tcomp* c = pending.back();
        pending.pop_back();
        visit(c);
        pending.insert(pending.end(), c->Children.Items().rbegin(), c->Children.Items().rend());
    }
}

// Every control of the project, frame by frame, each before its children.
template <class Visit>
void EachComp(TwfProject* project, Visit&& visit) {
    if (!project->Frames) return;
    for (int32_t i = 0; i < project->Frames->Count(); ++i)
        for (Tcomp* c : project->Frames->GetFrame(i)->Comps.Items()) EachInTree(c, visit);
}

// Every control of the undo list's saved copies: what undo may bring back.
template <class Visit>
void EachSavedComp(TwfProject* project, Visit&& visit) {
    if (!project->Undo) return;
    for (int32_t i = 0; i < project->Undo->Count(); ++i) EachInTree(project->Undo->Get(i)->Comp, visit);
}
