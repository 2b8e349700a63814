// Control code: identifiers, handles, prototypes, creation routines, init-code
// procedures, tooltips and special code of a frame's controls, and the
// expansion of definition templates for one placed control.
#include "CodeManagerNew.h"

#include <string_view>
#include <vector>

// ------------------------------------------------------- text routines

std::string ReplaceAll(const std::string& text, const std::string& oldText, const std::string& newText) {
    if (oldText.empty()) return text;
    try {
        std::string result;
        size_t from = 0;
        size_t at = text.find(oldText);
        if (at == std::string::npos) return text;
        result.reserve(text.size());
        while (at != std::string::npos) {
            result.append(text, from, at - from);
            result += newText;
            from = at + oldText.size();
            at = text.find(oldText, from);
        }
        result.append(text, from, std::string::npos);
        return result;
    } catch (...) {
        return kErrorMarker;
    }
}

std::string DoubleBackslashes(const std::string& text) { return ReplaceAll(text, "\\", "\\\\"); }

namespace {

std::string FrameNameOf(const Tcomp* control, const TWinFrame* fallback) {
    if (control->Frame) return control->Frame->Name;
    return fallback ? fallback->Name : std::string();
}

// ReplaceAll on the text itself: an absent token costs one search, no copy,
// and its replacement is only made when the token occurs.
template <class Value>
void ReplaceIn(std::string& text, const std::string& token, Value value) {
    if (token.empty() || text.find(token) == std::string::npos) return;
    text = ReplaceAll(text, token, value());
}

const std::string kLeft = "$left$", kTop = "$top$", kWidth = "$width$", kHeight = "$height$",
                  kRealParent = "$realparent$", kParent = "$parent$", kCid = "$CID$", kName = "$name$",
                  kFrame = "$frame$", kFirstChild = "$firstchild$";

}  // namespace

std::string ExpandPlaceholders(const Tcomp* control, const std::string& text, bool inTabPage) {
    std::string t = text;
    if (t.find('$') == std::string::npos) return t;  // every placeholder starts with "$"
    ReplaceIn(t, kLeft, [&] { return std::to_string(control->Left); });
    ReplaceIn(t, kTop, [&] { return std::to_string(control->Top); });
    ReplaceIn(t, kWidth, [&] { return std::to_string(control->Width); });
    ReplaceIn(t, kHeight, [&] { return std::to_string(control->Height); });
    if (!inTabPage) {
        ReplaceIn(t, kRealParent,
                  [&] { return control->RealParent.empty() ? control->ParentName : control->RealParent; });
        ReplaceIn(t, kParent, [&] { return control->ParentName; });
    } else {
        const std::string box = control->ParentName + "GroupBox";
        ReplaceIn(t, kParent, [&] { return box; });
        ReplaceIn(t, kRealParent, [&] { return box; });
    }
    ReplaceIn(t, kCid, [&] { return "ID_" + control->Name; });
    ReplaceIn(t, kName, [&] { return control->Name; });
    ReplaceIn(t, kFrame, [&] { return FrameNameOf(control, nullptr); });
    ReplaceIn(t, kFirstChild,
              [&] { return control->Children.Count() > 0 ? control->Children.Get(0)->Name : std::string("NULL"); });
    return t;
}

std::string ExpandUserVariables(const Tcomp* control, const std::string& text) {
    std::string t = text;
    std::string token;
    for (int32_t i = 0; i < control->Vars.Count(); ++i) {
        if (t.find('$') == std::string::npos) break;  // no token can occur any more
        const Tvariable* v = control->Vars.Get(i);
        token.assign(1, '$').append(v->Name).append(1, '$');
        ReplaceIn(t, token, [&] { return v->Value; });
    }
    return t;
}

namespace {

// ExpandTemplate in one scan of the text, for the texts where that provably
// gives what the passes give one after another: every token is a pair of
// neighbouring "$" around a name; no value that goes in holds a "$"; no two
// tokens share a "$"; and the text that joins up around a replaced token
// cannot spell a token name (a neighbour holds a character no name has).
// Answers false, leaving out untouched, for any other text.
bool ExpandTemplateOnePass(const Tcomp* control, const std::string& text, bool inTabPage, std::string& out) {
    std::vector<size_t> marks;
    for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + 1)) marks.push_back(at);
    if (marks.size() < 2) {
        out = text;
        return true;
    }

    const std::string frameName = FrameNameOf(control, nullptr);
    const std::string box = inTabPage ? control->ParentName + "GroupBox" : std::string();
    const std::string realParent =
        inTabPage ? box : (control->RealParent.empty() ? control->ParentName : control->RealParent);
    const std::string& parent = inTabPage ? box : control->ParentName;
    const std::string left = std::to_string(control->Left), top = std::to_string(control->Top),
                      width = std::to_string(control->Width), height = std::to_string(control->Height);
    const std::string cid = "ID_" + control->Name;
    const std::string firstChild = control->Children.Count() > 0 ? control->Children.Get(0)->Name : "NULL";
    // Placeholders in the order of their passes, then the variables in list order.
    const std::pair<std::string_view, const std::string*> placeholders[] = {
        {"left", &left},     {"top", &top},   {"width", &width},    {"height", &height},
        {"realparent", &realParent},          {"parent", &parent},  {"CID", &cid},
        {"name", &control->Name},             {"frame", &frameName}, {"firstchild", &firstChild},
    };

    bool inName[256] = {};
    for (const auto& p : placeholders)
        for (char c : p.first) inName[static_cast<unsigned char>(c)] = true;
    for (int32_t i = 0; i < control->Vars.Count(); ++i) {
        const std::string& name = control->Vars.Get(i)->Name;
        if (name.find('$') != std::string::npos) return false;
        for (char c : name) inName[static_cast<unsigned char>(c)] = true;
    }

    const size_t pairs = marks.size() - 1;
    std::vector<const std::string*> values(pairs, nullptr);
    for (size_t k = 0; k < pairs; ++k) {
        const std::string_view inner(text.data() + marks[k] + 1, marks[k + 1] - marks[k] - 1);
        const std::string* value = nullptr;
        for (const auto& p : placeholders)
            if (p.first == inner) {
                value = p.second;
                break;
            }
        for (int32_t i = 0; !value && i < control->Vars.Count(); ++i)
            if (control->Vars.Get(i)->Name == inner) value = &control->Vars.Get(i)->Value;
        if (!value) continue;
        if (value->find('$') != std::string::npos) return false;
        if (k > 0 && values[k - 1]) return false;  // two tokens share a "$"
        values[k] = value;
    }
    auto foreign = [&](size_t k) {
        for (size_t i = marks[k] + 1; i < marks[k + 1]; ++i)
            if (!inName[static_cast<unsigned char>(text[i])]) return true;
        return false;
    };
    for (size_t k = 1; k + 1 < pairs; ++k)
        if (values[k] && !foreign(k - 1) && !foreign(k + 1)) return false;

    out.clear();
    out.reserve(text.size() + text.size() / 4);
    size_t from = 0;
    for (size_t k = 0; k < pairs; ++k) {
        if (!values[k]) continue;
        out.append(text, from, marks[k] - from);
        out += *values[k];
        from = marks[k + 1] + 1;
    }
    out.append(text, from, std::string::npos);
    return true;
}

}  // namespace

std::string ExpandTemplate(const Tcomp* control, const std::string& text, bool inTabPage) {
    std::string out;
    if (ExpandTemplateOnePass(control, text, inTabPage, out)) return out;
    return ExpandUserVariables(control, ExpandPlaceholders(control, text, inTabPage));
}

// ------------------------------------------------------------- writers

namespace {

// Creation routines search the generator's library; init code and special
// code the library of the control's frame's project.
Tcntrl* DefinitionIn(const TwfProject* project, const Tcomp* control) {
    return project ? project->FindDefinition(control->TypeName) : nullptr;
}

Tcntrl* FrameDefinition(const Tcomp* control) {
    const TwfProject* project = control->Frame ? control->Frame->Project : control->Project;
    return DefinitionIn(project, control);
}

bool HasToolTipText(const Tcomp* control) { return control->HasToolTip && !control->ToolTip.empty(); }

std::string Forwarding(const std::string& window, const std::string& frameName) {
    return "SetWindowLongPtr(" + window + " , GWLP_WNDPROC , (LONG_PTR)Forward" + frameName + "MessageProc );";
}

}  // namespace

void TCodeFrame::WriteControls() {
    for (const Tcomp* control : frame->Comps.Items()) {
        WriteControlIds(control, IdCounter());
        WriteControlHandles(control);
        WriteControlPrototypes(control);
    }
    for (const Tcomp* control : frame->Comps.Items()) {
        WriteControlCode(control, false);
        WriteSpecialCode(control, SpecialInitList());
    }
}

void TCodeFrame::WriteControlIds(const Tcomp* control, int32_t& counter) {
    if (!IsTabControl(control) && !IsTabPage(control)) {
        AddHeaderLine("#define ID_" + control->Name + " " + std::to_string(counter));
        ++counter;
    }
    for (const Tcomp* child : control->Children.Items()) WriteControlIds(child, counter);
}

void TCodeFrame::WriteControlHandles(const Tcomp* control) {
    if (!IsTabControl(control)) AddHeaderLine("HWND " + control->Name + " ;");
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
        if (v->Kind != kVarFileList && v->Kind != kVarStringList) continue;
        TStringList pieces;
        SplitString(v->Kind == kVarFileList ? '?' : '`', pieces, DoubleBackslashes(v->Value));
        if (pieces.empty()) continue;
        const std::string array = control->Name + v->Name;
        AddHeaderLine("#define " + array + "len " + std::to_string(pieces.size()));
        AddHeaderLine("WCHAR *" + array + "[] = ");
        AddHeaderLine("{");
        for (size_t p = 0; p < pieces.size(); ++p)
            AddHeaderLine("L\"" + pieces[p] + "\"" + (p + 1 < pieces.size() ? "," : ""));
        AddHeaderLine("};");
    }
    for (const Tcomp* child : control->Children.Items()) WriteControlPrototypes(child);
}

void TCodeFrame::WriteControlCode(const Tcomp* control, bool inTabPage) {
    WriteControlCreate(control, inTabPage);
    WriteInitCodeProcs(control);
    const bool page = IsTabPage(control);
    for (const Tcomp* child : control->Children.Items()) WriteControlCode(child, page);
}

void TCodeFrame::WriteControlCreate(const Tcomp* control, bool inTabPage) {
    const std::string& name = control->Name;
    const std::string& frameName = frame->Name;
    if (IsTabPage(control)) {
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
        AddCodeLine("tie.pszText = L\"" + control->GetCaption() + "\"; ");
        AddCodeLine("TabCtrl_InsertItem(" + control->ParentName + ", ID_" + name + " , &tie) ;");
        AddCodeLine("");
        AddCodeLine(" ");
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
        if (control->Visible) {
            group.push_back("ShowWindow(" + box + ", SW_SHOWNORMAL);");
            group.push_back("TabCtrl_SetCurSel(" + tabControl->Name + ", " + std::to_string(control->TabIndex) + " );");
        }
        AddCodeLine(JoinLines(group));
        AddCodeLine(" ");
        AddCodeLine(frameName + "TabControls[" + std::to_string(tabControl->TabIndex) + "].gbox[" +
                    std::to_string(control->TabIndex) + "] = " + box + ";");
        AddCodeLine(" ");
        AddCodeLine("}");
        AddCodeLine(" ");
        return;
    }

    Tcntrl* definition = DefinitionIn(project, control);
    if (!definition) return;
    AddCodeLine(" ");
    CodeBanner(name);
    AddCodeLine(" ");
    AddCodeLine("void Create" + name + "()");
    AddCodeLine("{");
    AddCodeLine(" ");
    AddCodeLine(ExpandTemplate(control, definition->CreateProc.Code, inTabPage));
    const bool tabControl = IsTabControl(control);
    if (tabControl) {
        AddCodeLine(" ");
        AddCodeLine(frameName + "TabControls[" + std::to_string(control->TabIndex) + "].handle = " + name + ";");
        AddCodeLine(" ");
    }
    if (control->Style == 1 && !tabControl && definition->CustomProc) AddCodeLine(Forwarding(name, frameName));
    AddCodeLine(" ");
    if (HasToolTipText(control)) WriteTooltipCode(control);
    AddCodeLine("}");
    AddCodeLine(" ");
    if (!UsedDefinitions().Contains(definition)) UsedDefinitions().Add(definition);
}

void TCodeFrame::WriteTooltipCode(const Tcomp* control) {
    const std::string& name = control->Name;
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
    AddCodeLine(indent4 + "toolInfo.hwnd = " + frameName + ";");
    AddCodeLine(indent4 + "toolInfo.uFlags = TTF_IDISHWND | TTF_SUBCLASS;");
    AddCodeLine(indent4 + "toolInfo.uId = (UINT_PTR)" + name + ";");
    AddCodeLine(indent4 + "toolInfo.lpszText = L\"" + control->ToolTip + "\";");
    AddCodeLine(indent4 + "SendMessage(" + name + "tooltip, TTM_ADDTOOL, 0, (LPARAM)&toolInfo);");
}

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

void TCodeFrame::WriteCreateCalls(const Tcomp* control) {
    if (HasToolTipText(control)) WriteTooltipHandle(control);
    AddCodeLine("Create" + control->Name + "();");
    for (const Tcomp* child : control->Children.Items()) WriteCreateCalls(child);
}

void TCodeFrame::WriteSpecialCode(const Tcomp* control, TStringList& list) {
    const Tcntrl* definition = FrameDefinition(control);
    if (!definition) return;
    if (!definition->PlainCode.empty()) {
        list.push_back("//plaincode for " + control->Name);
        list.push_back(" ");
        list.push_back(ExpandUserVariables(control, ExpandPlaceholders(control, definition->PlainCode, false)));
    }
    for (const Tcomp* child : control->Children.Items()) {
        if (!definition->ChildrenCode.empty()) {
            list.push_back("//children code for " + control->Name);
            list.push_back(" ");
            list.push_back(ReplaceAll(ExpandTemplate(control, definition->ChildrenCode, false), "$child$", child->Name));
        }
        WriteSpecialCode(child, list);
    }
}
