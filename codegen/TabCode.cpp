// Tab controls: their numbering, the page table of each frame and the page
// switching routine.
#include "CodeManagerNew.h"

#include <algorithm>

namespace {

// Numbers tab controls and their pages, then emits per frame the ID defines, handles, a
// TabControlStruct table and a handler that shows the selected page's group box. NumberTabs gives
// each tab control its index within its frame and each tab page its index among its control's
// pages; WriteTabIds and WriteTabCode read these TabIndex values. TabPageSlots sizes the gbox
// array shared by every table to fit the largest tab control in the project.
template <class Visit>
void PreOrder(const Tcomp* control, Visit&& visit) {
    visit(control);
    for (const Tcomp* child : control->Children.Items()) PreOrder(child, visit);
}

template <class Visit>
void EachControl(const TWinFrame* frame, Visit&& visit) {
    // A null frame visits nothing.
    if (!frame) return;
    for (const Tcomp* control : frame->Comps.Items()) PreOrder(control, visit);
}

// Pages are numbered from 0 in child order, skipping other children: children [page, button, page]
// give 0 and 1.
void NumberTabPages(Tcomp* tabControl) {
    int32_t page = -1;
    for (Tcomp* child : tabControl->Children.Items())
        if (child->IsTabPage()) child->TabIndex = ++page;
}

// Collects tab controls in pre-order, so an outer tab control comes before any tab control nested
// in it.
void CollectTabControls(Tcomp* control, TCompList& list) {
    if (control->IsTabControl()) {
        list.Add(control);
        NumberTabPages(control);
    }
    for (Tcomp* child : control->Children.Items()) CollectTabControls(child, list);
}

}  // namespace

void NumberTabs(TwfProject* project) {
    if (!project || !project->Frames) return;
    TCompList list(false);
    // Indices restart at 0 in each frame; the list is cleared after each frame so the next one
    // starts empty.
    for (int32_t i = 0; i < project->Frames->List.Count(); ++i) {
        for (Tcomp* control : project->Frames->List.Get(i)->Comps.Items()) CollectTabControls(control, list);
        for (int32_t k = 0; k < list.Count(); ++k) list.Get(k)->TabIndex = k;
        list.Clear();
    }
}

// The table has at least 30 slots, and more when some tab control has more children than that.
int32_t TabPageSlots(const TwfProject* project) {
    int32_t entries = 30;
    if (!project || !project->Frames) return entries;
    for (int32_t i = 0; i < project->Frames->List.Count(); ++i)
        EachControl(project->Frames->List.Get(i), [&](const Tcomp* control) {
            // tabscount counts every child, so the table must hold them all.
            if (control->IsTabControl()) entries = std::max(entries, control->Children.Count());
        });
    return entries;
}

TCodeTabControl::TCodeTabControl(TWinFrame* f) : frame(f) {}
TCodeTabControl::~TCodeTabControl() = default;

void TCodeTabControl::WriteTabStructType(int32_t pageSlots) {
    AddHeaderLine("struct TabControlStruct");
    AddHeaderLine("{");
    AddHeaderLine("HWND handle;");
    AddHeaderLine("HWND gbox [" + std::to_string(pageSlots) + "];");
    AddHeaderLine("int tabscount;");
    AddHeaderLine("};");
}

// A page's ID_ is its TabIndex, not the counter, yet the counter still advances for it; its group
// box then takes the next counter value. With counter 10, a tab control and one page give ID_tab
// 10, ID_page 0, ID_pageGroupBox 12.
void TCodeTabControl::WriteTabIds(int32_t& counter) {
    EachControl(frame, [&](const Tcomp* control) {
        if (control->IsTabControl()) {
            AddHeaderLine("# define ID_" + control->Name + " " + std::to_string(counter));
            ++counter;
        } else if (control->IsTabPage()) {
            AddHeaderLine("# define ID_" + control->Name + " " + std::to_string(control->TabIndex));
            ++counter;
            AddHeaderLine("# define ID_" + control->Name + "GroupBox " + std::to_string(counter));
            ++counter;
        }
    });
}

void TCodeTabControl::WriteTabHandles() {
    EachControl(frame, [](const Tcomp* control) {
        if (control->IsTabControl())
            AddHeaderLine(" HWND " + control->Name + " ;");
        else if (control->IsTabPage())
            AddHeaderLine(" HWND " + control->Name + "GroupBox ;");
    });
}

// Also sets hasTabControls once any tab control is found.
void TCodeTabControl::CountTabControls(const Tcomp* control, int32_t& counter) {
    PreOrder(control, [&](const Tcomp* c) {
        if (c->IsTabControl()) {
            ++counter;
            hasTabControls = true;
        }
    });
}

void TCodeTabControl::WriteTabHeader() {
    const std::string f = frame ? frame->Name : std::string();
    int32_t count = 0;
    if (frame)
        for (const Tcomp* control : frame->Comps.Items()) CountTabControls(control, count);
    AddHeaderLine("#define " + f + "tccount " + std::to_string(count));
    AddHeaderLine("TabControlStruct " + f + "TabControls[" + f + "tccount];");
    AddHeaderLine("void " + f + "TabHandler( LPARAM lParam ) ;");
    EachControl(frame, [](const Tcomp* control) {
        if (control->IsTabPage()) AddHeaderLine("void Create" + control->Name + "() ;");
    });
}

// Emits <frame>TabcStructInitialization, which fills tabscount for each tab control in the slot
// given by its TabIndex, under its owning frame's table.
void TCodeTabControl::WriteTabCode() {
    const std::string f = frame ? frame->Name : std::string();
    AddCodeLine("void " + f + "TabcStructInitialization() ");
    AddCodeLine("{");
    AddCodeLine(" ");
    EachControl(frame, [&](const Tcomp* control) {
        if (!control->IsTabControl()) return;
        const std::string owner = control->Frame ? control->Frame->Name : f;
        AddCodeLine(owner + "TabControls[" + std::to_string(control->TabIndex) + "].tabscount = " +
                    std::to_string(control->Children.Count()) + " ;  ");
    });
    AddCodeLine(" ");
    AddCodeLine("}");
    AddCodeLine("void " + f + "TabHandler( LPARAM lParam )");
    AddCodeLine("{");
    AddCodeLine(" ");
    AddCodeLine("  for ( int i = 0 ; i < " + f + "tccount ; i++ )");
    AddCodeLine("      {");
    AddCodeLine("        if (((LPNMHDR)lParam) -> hwndFrom == " + f + "TabControls[i].handle)");
    AddCodeLine("          {");
    AddCodeLine("            for (int j = 0 ; j < " + f + "TabControls[i].tabscount ; j++ )");
    AddCodeLine("            ShowWindow( " + f + "TabControls[i].gbox[j] , SW_HIDE );");
    AddCodeLine("            int iPage = TabCtrl_GetCurSel(" + f + "TabControls[i].handle);");
    // No tab selected gives -1. A frame without tab controls never gets here,
    // so its handler keeps the plain line.
    bool tabs = false;
    EachControl(frame, [&](const Tcomp* control) { tabs = tabs || control->IsTabControl(); });
    // TabCtrl_GetCurSel gives -1 when no tab is selected, so the guard keeps iPage inside gbox
    // before indexing it.
    const std::string guard = tabs ? "if (iPage >= 0 && iPage < " + f + "TabControls[i].tabscount) " : "";
    AddCodeLine("            " + guard + "ShowWindow(" + f + "TabControls[i].gbox[iPage] , SW_SHOW);");
    AddCodeLine("            break;");
    AddCodeLine("          }");
    AddCodeLine("      }");
    AddCodeLine(" ");
    AddCodeLine("}");
    AddCodeLine(" ");
}
