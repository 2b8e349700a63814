// Control code: identifiers, handles, prototypes, creation routines, init-code
// procedures, tooltips and special code of a frame's controls, and the
// expansion of definition templates for one placed control.
#include "CodeManagerNew.h"

#include <string_view>
#include <vector>

#include "Placeholders.h"

// ------------------------------------------------------- text routines

std::string DoubleBackslashes(const std::string& text) { return ReplaceAll(text, "\\", "\\\\"); }

namespace {

// The control's own frame wins, then the fallback's name, then an empty string; PlaceholderValues
// passes no fallback, so a control with no frame gets an empty $frame$ value.
std::string FrameNameOf(const Tcomp* control, const TWinFrame* fallback) {
    if (control->Frame) return control->Frame->Name;
    return fallback ? fallback->Name : std::string();
}

// The values of a control's placeholders, made once per expansion.
struct PlaceholderValues {
    // Every value is made once as text, e.g. Left 10 becomes "10". box is set only inside a tab
    // page, as the parent's name plus "GroupBox" (parent "Page1" gives "Page1GroupBox"), and
    // firstChild falls back to "NULL" so the generated code still gets a valid null handle.
    PlaceholderValues(const Tcomp* control, bool inTabPage)
        : left(std::to_string(control->Left)),
          top(std::to_string(control->Top)),
          width(std::to_string(control->Width)),
          height(std::to_string(control->Height)),
          box(inTabPage ? control->ParentName + "GroupBox" : std::string()),
          cid("ID_" + control->Name),
          frame(FrameNameOf(control, nullptr)),
          firstChild(control->Children.Count() > 0 ? control->Children.Get(0)->Name : std::string("NULL")) {}
    // These strings must outlive the token table built from them; ExpandPlaceholders and
    // TemplateTable both keep them alive for as long as the table is used.
    std::string left, top, width, height, box, cid, frame, firstChild;
};

// The placeholders in the order of their passes.
void AddPlaceholders(std::vector<TokenValue>& table, const Tcomp* control, const PlaceholderValues& v,
                     bool inTabPage) {
    table.push_back({TokenOf(Placeholder::Left), v.left});
    table.push_back({TokenOf(Placeholder::Top), v.top});
    table.push_back({TokenOf(Placeholder::Width), v.width});
    table.push_back({TokenOf(Placeholder::Height), v.height});
    // Outside a tab page, an empty RealParent falls back to ParentName. Inside one, both parents
    // become the page's group box, which WriteControlCreate creates, so the page's direct children
    // are placed in that box.
    if (!inTabPage) {
        table.push_back({TokenOf(Placeholder::RealParent),
                         control->RealParent.empty() ? control->ParentName : control->RealParent});
        table.push_back({TokenOf(Placeholder::Parent), control->ParentName});
    } else {
        table.push_back({TokenOf(Placeholder::Parent), v.box});
        table.push_back({TokenOf(Placeholder::RealParent), v.box});
    }
    table.push_back({TokenOf(Placeholder::Cid), v.cid});
    table.push_back({TokenOf(Placeholder::Name), control->Name});
    table.push_back({TokenOf(Placeholder::Frame), v.frame});
    table.push_back({TokenOf(Placeholder::FirstChild), v.firstChild});
}

// Every expansion routine returns the text unchanged when this finds no "$", skipping the table
// build.
bool HasDollar(const std::string& text) { return text.find('$') != std::string::npos; }

// The user variables' tokens. A check list with no option chosen is the
// empty bit-or expression, 0, so that "WS_CHILD | $Style$" still compiles.
void AddVariableTokens(const Tcomp* control, std::vector<TokenValue>& table, std::vector<std::string>& tokens) {
    // first marks where the variable entries begin. The loop below indexes first + i as the i-th
    // variable's entry, so it relies on Tcomp::AddVariableTokens appending exactly one entry per
    // variable, in Vars order.
    const size_t first = table.size();
    control->AddVariableTokens(table, tokens);
    for (int32_t i = 0; i < control->Vars.Count(); ++i) {
        const Tvariable* v = control->Vars.Get(i);
        if (v->Kind == kVarCheckList && IsBlankValue(v->Value))
            table[first + static_cast<size_t>(i)].value = "0";
    }
}

}  // namespace

// Expands only the geometry, parent, name and frame placeholders, not the user variables. The
// reserve of 10 matches the ten entries AddPlaceholders always pushes: four for geometry, two for
// the parents and four for the names.
std::string ExpandPlaceholders(const Tcomp* control, const std::string& text, bool inTabPage) {
    if (!HasDollar(text)) return text;  // every placeholder starts with "$"
    const PlaceholderValues values(control, inTabPage);
    std::vector<TokenValue> table;
    table.reserve(10);
    AddPlaceholders(table, control, values, inTabPage);
    return ExpandTokens(text, table);
}

// Expands only the user variables. tokens is filled alongside the table and kept until the
// expansion returns.
std::string ExpandUserVariables(const Tcomp* control, const std::string& text) {
    if (!HasDollar(text)) return text;
    std::vector<TokenValue> table;
    std::vector<std::string> tokens;
    table.reserve(static_cast<size_t>(control->Vars.Count()));
    AddVariableTokens(control, table, tokens);
    return ExpandTokens(text, table);
}

namespace {

// The placeholders, then the user variables, then "$child$" when given.
class TemplateTable {
public:
    TemplateTable(const Tcomp* control, bool inTabPage, const std::string* child) : values_(control, inTabPage) {
        // The 11 covers the ten placeholders plus the optional $child$ entry. When child is null,
        // no $child$ entry is added.
        table_.reserve(11 + static_cast<size_t>(control->Vars.Count()));
        AddPlaceholders(table_, control, values_, inTabPage);
        AddVariableTokens(control, table_, tokens_);
        if (child) table_.push_back({TokenOf(Placeholder::Child), *child});
    }
    TemplateTable(const TemplateTable&) = delete;  // the table points into its own texts
    TemplateTable& operator=(const TemplateTable&) = delete;
    // The span views table_ and is valid only while this object lives. In ExpandTemplate the
    // temporary TemplateTable lasts to the end of the full expression, which covers the
    // ExpandTokens call.
    std::span<const TokenValue> Entries() const { return table_; }

private:
    PlaceholderValues values_;
    std::vector<TokenValue> table_;
    std::vector<std::string> tokens_;
};

}  // namespace

std::string ExpandTemplate(const Tcomp* control, const std::string& text, bool inTabPage, const std::string* child) {
    if (!HasDollar(text)) return text;
    return ExpandTokens(text, TemplateTable(control, inTabPage, child).Entries());
}

// Create templates go through ExpandInCode rather than ExpandTokens. BreakTrigraphs runs on the
// finished code, so it sees the substituted values as well as the template's own text.
std::string ExpandCreateTemplate(const Tcomp* control, const std::string& text, bool inTabPage) {
    if (!HasDollar(text)) return text;
    std::string code = ExpandInCode(text, TemplateTable(control, inTabPage, nullptr).Entries());
    BreakTrigraphs(code);
    return code;
}

// ------------------------------------------------------------- writers

namespace {

// Creation routines search the generator's library; init code and special
// code the library of the control's frame's project.
Tcntrl* DefinitionIn(const TwfProject* project, const Tcomp* control) {
    // A null project yields no definition, and every writer then skips the control.
    return project ? project->FindDefinition(control->TypeName) : nullptr;
}

Tcntrl* FrameDefinition(const Tcomp* control) {
    // The frame's project is preferred; a control with no frame falls back to its own project.
    const TwfProject* project = control->Frame ? control->Frame->Project : control->Project;
    return DefinitionIn(project, control);
}

// A tooltip is written only when it is both enabled and non-empty. WriteCreateCalls and
// WriteControlCreate share this test, so the tooltip handle is declared exactly when its creation
// code is written.
bool HasToolTipText(const Tcomp* control) { return control->HasToolTip && !control->ToolTip.empty(); }

// Subclasses the window so its messages go to the frame's forwarding procedure; window "Box1" in
// frame "Main" gives "SetWindowLongPtr(Box1 , GWLP_WNDPROC , (LONG_PTR)ForwardMainMessageProc );".
std::string Forwarding(const std::string& window, const std::string& frameName) {
    return "SetWindowLongPtr(" + window + " , GWLP_WNDPROC , (LONG_PTR)Forward" + frameName + "MessageProc );";
}

}  // namespace

// The first pass writes the header parts (IDs, handles, prototypes) for every control before the
// second writes any code. IdCounter lives in Output(), so ID numbers continue across frames. Each
// writer recurses into children itself.
void TCodeFrame::WriteControls() {
    for (const Tcomp* control : frame->Comps.Items()) {
        WriteControlIds(control, Output().IdCounter);
        WriteControlHandles(control);
        WriteControlPrototypes(control);
    }
    for (const Tcomp* control : frame->Comps.Items()) {
        WriteControlCode(control, false);
        WriteSpecialCode(control, Output().SpecialInit);
    }
}

void TCodeFrame::WriteControlIds(const Tcomp* control, int32_t& counter) {
    // Tab controls and tab pages get no ID define and consume no number. For example, a tab
    // control holding a page with a button numbers only the button.
    if (!control->IsTabControl() && !control->IsTabPage()) {
        AddHeaderLine("#define ID_" + control->Name + " " + std::to_string(counter));
        ++counter;
    }
    for (const Tcomp* child : control->Children.Items()) WriteControlIds(child, counter);
}

void TCodeFrame::WriteControlHandles(const Tcomp* control) {
    // Tab controls get no HWND declaration here, while tab pages and all other controls do.
    if (!control->IsTabControl()) AddHeaderLine("HWND " + control->Name + " ;");
    for (const Tcomp* child : control->Children.Items()) WriteControlHandles(child);
}

void TCodeFrame::WriteInitCodePrototypes(const Tcomp* control) {
    const Tcntrl* definition = FrameDefinition(control);
    if (!definition || definition->InitProcs.Count() == 0) return;
    HeaderBanner(control->Name + " InitCode Procedures ");
    for (int32_t i = 0; i < definition->InitProcs.Count(); ++i)
        AddHeaderLine(ExpandTemplate(control, definition->InitProcs.Get(i)->Header, false) + ";");
}

void TCodeFrame::WriteControlPrototypes(const Tcomp* control) {
    AddHeaderLine("void Create" + control->Name + "();");
    WriteInitCodePrototypes(control);
    for (int32_t i = 0; i < control->Vars.Count(); ++i) {
        const Tvariable* v = control->Vars.Get(i);
        // Only file and string lists become arrays. File lists split on '?' and string lists on
        // '`', and a list with no pieces writes nothing.
        if (v->Kind != kVarFileList && v->Kind != kVarStringList) continue;
        TStringList pieces;
        SplitString(v->Kind == kVarFileList ? '?' : '`', pieces, v->Value);
        if (pieces.empty()) continue;
        const std::string array = control->Name + v->Name;
        // For control "List1", variable "Items" and value "a`b", this writes "#define
        // List1Itemslen 2" and an array with L"a", and L"b" with no trailing comma. CheckNames
        // reserves these same two names.
        AddHeaderLine("#define " + array + "len " + std::to_string(pieces.size()));
        AddHeaderLine("WCHAR *" + array + "[] = ");
        AddHeaderLine("{");
        for (size_t p = 0; p < pieces.size(); ++p)
            AddHeaderLine("L\"" + CEscape(pieces[p]) + "\"" + (p + 1 < pieces.size() ? "," : ""));
        AddHeaderLine("};");
    }
    for (const Tcomp* child : control->Children.Items()) WriteControlPrototypes(child);
}

void TCodeFrame::WriteControlCode(const Tcomp* control, bool inTabPage) {
    WriteControlCreate(control, inTabPage);
    WriteInitCodeProcs(control);
    // Only a tab page's direct children are told they are inside one; grandchildren get false and
    // keep their real parent.
    const bool page = control->IsTabPage();
    for (const Tcomp* child : control->Children.Items()) WriteControlCode(child, page);
}

void TCodeFrame::WriteControlCreate(const Tcomp* control, bool inTabPage) {
    const std::string& name = control->Name;
    const std::string& frameName = frame->Name;
    if (control->IsTabPage()) {
        // The page's ParentName must name a tab control somewhere in the frame's tree, searched at
        // any depth.
        const Tcomp* tabControl = frame->Comps.FindDeep(control->ParentName);
        if (!tabControl)  // refused by TCodeProject::CheckDesign before any file is written
            throw CodeGenError("The tab page \"" + name + "\" has no tab control \"" + control->ParentName + "\".");
        const std::string box = name + "GroupBox";
        CodeBanner(name);
        AddCodeLine(" ");
        AddCodeLine("void Create" + name + "() ");
        AddCodeLine("{");
        AddCodeLine(" ");
        AddCodeLine("TCITEM tie;");
        AddCodeLine("tie.mask = TCIF_TEXT | TCIF_IMAGE;");
        AddCodeLine("tie.iImage = -1;");
        AddCodeLine("tie.pszText = L\"" + CEscape(control->GetCaption()) + "\"; ");
        // The page becomes a tab item whose index is the page's ID_ name.
        AddCodeLine("TabCtrl_InsertItem(" + control->ParentName + ", ID_" + name + " , &tie) ;");
        AddCodeLine("");
        AddCodeLine(" ");
        // The group box is inset from the page's rectangle: Left 10, Top 20, Width 200 and Height
        // 100 give 11, 21, 195 and 95. The tab control is the box's parent window.
        TStringList group = {
            box + " = CreateWindowEx(WS_EX_CONTROLPARENT,",
            "L\"STATIC\", // Predefined class; Unicode assumed",
            "L\"\", // Button text",
            "WS_CHILD | WS_GROUP | SS_WHITERECT , // Styles for groupbox",
            std::to_string(control->Left + 1) + ", // x position",
            std::to_string(control->Top + 1) + ", // y position",
            std::to_string(control->Width - 5) + ", //  width",
            std::to_string(control->Height - 5) + ", //  height",
            tabControl->Name + ", // Parent window",
            "(HMENU) ID_" + box + ", //ID",
            "(HINSTANCE)GetModuleHandle(NULL),",
            "NULL); // Pointer not needed.",
            "",
            Forwarding(box, frameName),
        };
        // A visible page is shown and selected by its TabIndex. With several visible pages, the
        // last one written stays selected.
        if (control->Visible) {
            group.push_back("ShowWindow(" + box + ", SW_SHOWNORMAL);");
            group.push_back("TabCtrl_SetCurSel(" + tabControl->Name + ", " + std::to_string(control->TabIndex) + " );");
        }
        AddCodeLine(JoinLines(group));
        AddCodeLine(" ");
        // Records the box in the frame's TabControls table, at the tab control's TabIndex and then
        // the page's TabIndex. This pairs with the handle that the tab control's own create
        // routine stores.
        AddCodeLine(frameName + "TabControls[" + std::to_string(tabControl->TabIndex) + "].gbox[" +
                    std::to_string(control->TabIndex) + "] = " + box + ";");
        AddCodeLine(" ");
        AddCodeLine("}");
        AddCodeLine(" ");
        // Tab pages never reach the definition lookup, the tooltip or UsedDefinitions.
        return;
    }

    // Creation uses the generator's own project library, not FrameDefinition. With no definition,
    // no Create routine is written for the control.
    Tcntrl* definition = DefinitionIn(project, control);
    if (!definition) return;
    AddCodeLine(" ");
    CodeBanner(name);
    AddCodeLine(" ");
    AddCodeLine("void Create" + name + "()");
    AddCodeLine("{");
    AddCodeLine(" ");
    AddCodeLine(ExpandCreateTemplate(control, definition->CreateProc.Code, inTabPage));
    const bool tabControl = control->IsTabControl();
    if (tabControl) {
        AddCodeLine(" ");
        AddCodeLine(frameName + "TabControls[" + std::to_string(control->TabIndex) + "].handle = " + name + ";");
        AddCodeLine(" ");
    }
    // Only container-style controls other than tab controls, whose definition has a custom
    // procedure, get their messages forwarded.
    if (control->Style == kStyleContainer && !tabControl && definition->CustomProc) AddCodeLine(Forwarding(name, frameName));
    AddCodeLine(" ");
    if (HasToolTipText(control)) WriteTooltipCode(control);
    AddCodeLine("}");
    AddCodeLine(" ");
    // Each definition is listed once, however many controls use it.
    if (!Output().UsedDefinitions.Contains(definition)) Output().UsedDefinitions.Add(definition);
}

void TCodeFrame::WriteTooltipCode(const Tcomp* control) {
    const std::string& name = control->Name;
    // Falls back to the frame being written when the control has none.
    const std::string frameName = FrameNameOf(control, frame);
    const std::string indent30(30, ' ');
    const std::string indent4(4, ' ');
    AddCodeLine(name + "tooltip = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, NULL,");
    AddCodeLine(indent30 + "WS_POPUP |TTS_ALWAYSTIP,");
    AddCodeLine(indent30 + "CW_USEDEFAULT, CW_USEDEFAULT,");
    AddCodeLine(indent30 + "CW_USEDEFAULT, CW_USEDEFAULT,");
    AddCodeLine(indent30 + frameName + ", NULL, ");
    AddCodeLine(indent30 + "(HINSTANCE)GetModuleHandle(NULL), NULL);");
    AddCodeLine(indent4 + "// Associate the tooltip with the tool.");
    AddCodeLine(indent4 + "TOOLINFO toolInfo = { 0 };");
    AddCodeLine(indent4 + "toolInfo.cbSize = sizeof(toolInfo);");
    // With TTF_IDISHWND, uId carries the control's handle, and the frame window owns the tool.
    AddCodeLine(indent4 + "toolInfo.hwnd = " + frameName + ";");
    AddCodeLine(indent4 + "toolInfo.uFlags = TTF_IDISHWND | TTF_SUBCLASS;");
    AddCodeLine(indent4 + "toolInfo.uId = (UINT_PTR)" + name + ";");
    AddCodeLine(indent4 + "toolInfo.lpszText = L\"" + CEscape(control->ToolTip) + "\";");
    AddCodeLine(indent4 + "SendMessage(" + name + "tooltip, TTM_ADDTOOL, 0, (LPARAM)&toolInfo);");
}

// Each init procedure's header and body are expanded separately, always as if outside a tab page,
// matching the prototypes written by WriteInitCodePrototypes.
void TCodeFrame::WriteInitCodeProcs(const Tcomp* control) {
    const Tcntrl* definition = FrameDefinition(control);
    if (!definition || definition->InitProcs.Count() == 0) return;
    CodeBanner(control->Name + " InitCode Procedures ");
    for (int32_t i = 0; i < definition->InitProcs.Count(); ++i) {
        const Tproc* proc = definition->InitProcs.Get(i);
        AddCodeLine(ExpandTemplate(control, proc->Header, false));
        AddCodeLine("{");
        AddCodeLine(" ");
        AddCodeLine(ExpandTemplate(control, proc->Code, false));
        AddCodeLine(" ");
        AddCodeLine("}");
    }
}

void TCodeFrame::WriteTooltipHandle(const Tcomp* control) {
    HeaderBanner("tooltip");
    AddHeaderLine("HWND " + control->Name + "tooltip ;");
}

// The tooltip handle goes to the header and the Create call to the code. A parent's call is
// written before its children's, so a parent is created first.
void TCodeFrame::WriteCreateCalls(const Tcomp* control) {
    if (HasToolTipText(control)) WriteTooltipHandle(control);
    AddCodeLine("Create" + control->Name + "();");
    for (const Tcomp* child : control->Children.Items()) WriteCreateCalls(child);
}

void TCodeFrame::WriteSpecialCode(const Tcomp* control, TStringList& list) {
    const Tcntrl* definition = FrameDefinition(control);
    if (!definition) return;
    // PlainCode is written once per control. ChildrenCode is written once per direct child, with
    // $child$ set to that child's name, and then that child's own special code follows. A control
    // with no definition returns early, so its descendants get no special code either.
    if (!definition->PlainCode.empty()) {
        list.push_back("//plaincode for " + control->Name);
        list.push_back(" ");
        list.push_back(ExpandTemplate(control, definition->PlainCode, false));
    }
    for (const Tcomp* child : control->Children.Items()) {
        if (!definition->ChildrenCode.empty()) {
            list.push_back("//children code for " + control->Name);
            list.push_back(" ");
            list.push_back(ExpandTemplate(control, definition->ChildrenCode, false, &child->Name));
        }
        WriteSpecialCode(child, list);
    }
}
