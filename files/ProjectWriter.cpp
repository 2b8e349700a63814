/*
 * Turns a project model into the lines of its XML project file and writes them. WriteProjectTag
 * walks the project attributes, resource script, names, popup menus, counters, tool definitions
 * and frames in file order; each frame goes on to its main menu and its controls, and controls and
 * menu items recurse with a depth count. Every text and number is checked before its line is
 * appended, so a ProjectSaveError leaves only a partial line list and no file touched. The lines
 * reach the disk only afterwards, through WriteFileSafely. The conversions for booleans, variable
 * kinds and colours are shared with the reader.
 */
#include "ProjectWriter.h"

#include <cstdio>

#include "Placeholders.h"
#include "ResourceScript.h"
#include "SafeFile.h"
#include "XmlText.h"

namespace {

struct NamedColor {
    const char* name;
    TColor value;
};

// Searched in order by ColorToText and ColorFromName. All twenty values differ, so each has
// exactly one name. Values keep red in the low byte, as clRed = 0x0000FF shows.
constexpr NamedColor kColorNames[] = {
    {"clBlack", 0x000000},  {"clMaroon", 0x000080},    {"clGreen", 0x008000},   {"clOlive", 0x008080},
    {"clNavy", 0x800000},   {"clPurple", 0x800080},    {"clTeal", 0x808000},    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},       {"clLime", 0x00FF00},    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF},   {"clAqua", 0xFFFF00},    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
};

// Indexed by variable kind 0 to 6. TextToVarKind holds the same words in upper case, so reading a
// written kind back depends on SameName ignoring letter case.
const char* const kKindWords[] = {"string", "checklist", "filelist", "stringlist", "valuelist", "boollist", "cntrlist"};

// Every "&" first, so the references put in for "<" and the double quote
// stay as they are.
constexpr TokenValue kXmlEscapes[] = {{"&", "&#38;"}, {"<", "&#60;"}, {"\"", "&#34;"}};
// Attribute values also keep their tabs and line ends as references.
constexpr TokenValue kXmlAttrEscapes[] = {{"&", "&#38;"}, {"<", "&#60;"}, {"\"", "&#34;"},
                                          {"\t", "&#9;"}, {"\r", "&#13;"}, {"\n", "&#10;"}};
// The resource script inside <RC>: escaped like every value, and a "]]>"
// (not allowed in element text) loses its ">" to a reference.
constexpr TokenValue kScriptEscapes[] = {{"&", "&#38;"}, {"<", "&#60;"}, {"\"", "&#34;"}, {"]]>", "]]&#62;"}};

// Only used for the resource script lines inside <RC>. Attribute values go through XmlEscapeAttr
// instead.
std::string EscapeScript(const std::string& text) { return ExpandTokens(text, kScriptEscapes); }

// Shown in a message: the bytes a message could not carry become "?".
std::string Shown(std::string text) {
    // Each pass rescans from the start and replaces one byte, until FirstUnsavableByte finds none.
    // For example, "a", a NUL, then "b" becomes "a?b".
    for (size_t bad = FirstUnsavableByte(text); bad != std::string::npos; bad = FirstUnsavableByte(text))
        text[bad] = '?';
    return text;
}

// Refuses, before any file is touched, what the reader could not read back.
void CheckText(const std::string& value, const std::string& field, const std::string& owner) {
    // The position in the message is 1-based: a bad first byte (index 0) is reported as position
    // 1.
    const size_t bad = FirstUnsavableByte(value);
    if (bad == std::string::npos) return;
    throw ProjectSaveError("The project cannot be saved: the " + field + " of " + owner + " holds " +
                           DescribeUnsavable(value, bad) + " at position " + std::to_string(bad + 1) + ".");
}

void CheckNumber(int32_t value, int32_t low, int32_t high, const std::string& field, const std::string& owner) {
    if (value >= low && value <= high) return;
    throw ProjectSaveError("The project cannot be saved: the " + field + " of " + owner + " is " +
                           std::to_string(value) + ", outside the range " + std::to_string(low) + " to " +
                           std::to_string(high) + ".");
}

void CheckDepth(int depth, const std::string& owner) {
    // Top-level menu items and controls start at depth 1, so kMaxNesting levels pass and the next
    // one throws.
    if (depth <= kMaxNesting) return;
    throw ProjectSaveError("The project cannot be saved: " + owner + " is nested more than " +
                           std::to_string(kMaxNesting) + " levels deep.");
}

// Builds the phrase naming the owner in messages, such as the frame "Main". The name goes through
// Shown, so the message itself never carries the bytes it reports.
std::string Owner(const char* kind, const std::string& name) { return std::string(kind) + " \"" + Shown(name) + "\""; }

void CheckGeometry(int32_t left, int32_t top, int32_t width, int32_t height, const std::string& owner) {
    // Width and height get the same symmetric range as the positions, so negative sizes down to
    // -kMaxCoordinate are accepted.
    CheckNumber(left, -kMaxCoordinate, kMaxCoordinate, "left", owner);
    CheckNumber(top, -kMaxCoordinate, kMaxCoordinate, "top", owner);
    CheckNumber(width, -kMaxCoordinate, kMaxCoordinate, "width", owner);
    CheckNumber(height, -kMaxCoordinate, kMaxCoordinate, "height", owner);
}

// All three texts are checked before the opening line is pushed. Children follow at depth + 1
// before the closing tag, so the element nesting matches the menu tree.
void WriteMenuItemAt(const TWinMenuItem* item, TStringList& lines, int depth) {
    const std::string owner = Owner("the menu item", item->GetName());
    CheckDepth(depth, owner);
    CheckText(item->GetName(), "name", owner);
    CheckText(item->GetCaption(), "caption", owner);
    CheckText(item->Bitmap, "bitmap", owner);
    lines.push_back("<menuitem name = \"" + XmlEscapeAttr(item->GetName()) + "\" caption = \"" +
                    XmlEscapeAttr(item->GetCaption()) + "\" bitmap = \"" + XmlEscapeAttr(item->Bitmap) + "\" >");
    for (int32_t i = 0; i < item->ChildCount(); ++i) WriteMenuItemAt(item->GetChild(i), lines, depth + 1);
    lines.push_back("</menuitem>");
}

// Declared ahead so that the public WriteCompTag, defined before the second anonymous namespace
// block, can call it.
void WriteCompAt(Tcomp* control, TStringList& lines, int depth);

// The type attribute is not escaped, because VarKindToText only returns one of the seven fixed
// words. The other three values are escaped as attributes.
void WriteUvarLine(const Tvariable* v, TStringList& lines) {
    lines.push_back("<uvar name = \"" + XmlEscapeAttr(v->Name) + "\" value = \"" + XmlEscapeAttr(v->Value) +
                    "\" type = \"" + VarKindToText(v->Kind) + "\" cvalues = \"" + XmlEscapeAttr(v->CValues) +
                    "\" />");
}

}  // namespace

std::string XmlEscape(const std::string& text) { return ExpandTokens(text, kXmlEscapes); }

std::string XmlEscapeAttr(const std::string& text) { return ExpandTokens(text, kXmlAttrEscapes); }

// The value is inserted as given. Callers escape text themselves, while numbers, booleans and
// colour words need no escaping.
std::string XmlAttr(const std::string& key, const std::string& value) {
    return key + " = \"" + value + "\" ";
}

std::string BoolToText(bool flag) { return flag ? "true" : "false"; }

bool TextToBool(const std::string& text) { return SameName(text, "true"); }

std::string VarKindToText(int32_t kind) {
    // Any kind outside 0 to 6 is written as "string", kind 0.
    if (kind < 0 || kind > 6) return kKindWords[0];
    return kKindWords[kind];
}

int32_t TextToVarKind(const std::string& text, int32_t fallback) {
    static const char* const words[] = {"STRING", "CHECKLIST", "FILELIST", "STRINGLIST",
                                        "VALUELIST", "BOOLLIST", "CNTRLIST"};
    // The first of the seven words that matches gives its index. With no match, the caller's
    // fallback is returned unchanged.
    for (int32_t k = 0; k < 7; ++k)
        if (SameName(text, words[k])) return k;
    return fallback;
}

std::string ColorToText(TColor color) {
    for (const auto& c : kColorNames)
        if (c.value == color) return c.name;
    char buf[16];
    // Used only when no name matches. The value is printed as 8 upper-case hex digits, so 0x123456
    // becomes "$00123456".
    std::snprintf(buf, sizeof buf, "$%08X", static_cast<uint32_t>(color));
    return buf;
}

bool ColorFromName(const std::string& name, TColor& color) {
    for (const auto& c : kColorNames) {
        if (SameName(name, c.name)) {
            color = c.value;
            return true;
        }
    }
    return false;
}

void MergeDefinitionVars(Tcomp* control) {
    // A null control, or a control without a definition, is left as it is. Variables are matched
    // by name, so a variable the control already holds is never replaced.
    if (!control) return;
    const Tcntrl* def = control->GetDefinition();
    if (!def) return;
    const TvariablesList& own = control->Vars;
    for (int32_t i = 0; i < def->Vars.Count(); ++i) {
        const Tvariable* dv = def->Vars.Get(i);
        // Shared with the definition until the control edits it.
        if (!own.FindByName(dv->Name)) control->Vars.AddCopy(def->Vars, i);
    }
}

std::string TabInstanceLine(int32_t n) { return "<tabinstance value = \"" + std::to_string(n) + "\" />"; }
std::string MenuInstanceLine(int32_t n) { return "<menuinstance value = \"" + std::to_string(n) + "\" />"; }

void WriteProjectTag(TwfProject* project, TStringList& lines) {
    const std::string owner = "the project";
    CheckText(project->Name, "name", owner);
    CheckText(project->MainFile, "main file", owner);
    CheckText(project->AppIcon, "application icon", owner);
    CheckText(project->ResourceScript, "resource script", owner);
    // The counters are checked against the range the reader accepts before any of the project's
    // line is built.
    CheckNumber(project->TabCount, 0, kMaxCounter, "tab counter", owner);
    CheckNumber(project->MenuCount, 0, kMaxCounter, "menu counter", owner);
    lines.push_back("<project " + XmlAttr("name", XmlEscapeAttr(project->Name)) +
                    XmlAttr("mainfile", XmlEscapeAttr(project->MainFile)) +
                    XmlAttr("tabinstance", std::to_string(project->TabCount)) +
                    XmlAttr("menuinstance", std::to_string(project->MenuCount)) +
                    XmlAttr("appicon", XmlEscapeAttr(project->AppIcon)) + ">");

    // The script as one entry: each of its lines closed by CR LF, then the
    // break that closes every entry.
    lines.push_back("<RC>");
    // Each escaped script line is appended to one string, which is then pushed as a single entry.
    std::string script;
    for (const std::string& line : ResourceScriptLines(project->ResourceScript)) AppendLine(script, EscapeScript(line));
    // The reader drops text made of white space only; a reference keeps
    // such a script.
    if (!script.empty() && script.find_first_not_of(" \t\r\n") == std::string::npos)
        script.replace(0, 1, "&#" + std::to_string(static_cast<int>(script[0])) + ";");
    lines.push_back(script);
    lines.push_back("</RC>");

    WriteNamesTag(project, lines);
    WritePopupMenuTag(project, lines);
    lines.push_back(TabInstanceLine(project->TabCounter()));
    lines.push_back(MenuInstanceLine(project->MenuCounter()));
    WriteToolsTag(project, lines);

    lines.push_back("<frames>");
    // A project without a frame list still gets an empty frames element.
    if (project->Frames)
        for (int32_t i = 0; i < project->Frames->List.Count(); ++i) WriteFrameTag(project->Frames->List.Get(i), lines);
    lines.push_back("</frames>");
    lines.push_back("</project>");
}

void WriteNamesTag(TwfProject* project, TStringList& lines) {
    lines.push_back("<names>");
    // The names are written in the order Items() gives them. The message repeats the name itself,
    // made displayable by Shown.
    for (const std::string& name : project->Names.Items()) {
        CheckText(name, "registered name \"" + Shown(name) + "\"", "the project");
        lines.push_back("<name value = \"" + XmlEscapeAttr(name) + "\" />");
    }
    lines.push_back("</names>");
}

void WritePopupMenuTag(TwfProject* project, TStringList& lines) {
    TWinMainMenu* popups = project->Popups;
    // Without popup menus, an element with an empty name is still written, so the file always
    // holds a popupmenu element.
    if (!popups) {
        lines.push_back("<popupmenu name = \"\"> </popupmenu>");
        return;
    }
    CheckText(popups->GetName(), "name", "the popup menus");
    lines.push_back("<popupmenu name= \"" + XmlEscapeAttr(popups->GetName()) + "\" >");
    for (int32_t i = 0; i < popups->ItemCount(); ++i) WriteMenuItemTag(popups->GetItem(i), lines);
    lines.push_back("</popupmenu>");
}

void WriteToolsTag(TwfProject* project, TStringList& lines) {
    lines.push_back("<tools>");
    if (project->Cntrls)
        for (int32_t i = 0; i < project->Cntrls->Count(); ++i) {
            const Tcntrl* d = project->Cntrls->Get(i);
            const std::string owner = Owner("the control definition", d->TypeName);
            CheckText(d->TypeName, "type name", owner);
            // The count of placed controls goes into the value attribute and must lie within the
            // range the reader takes for counters.
            CheckNumber(d->GetCount(), 0, kMaxCounter, "count of placed controls", owner);
            lines.push_back("<tool name = \"" + XmlEscapeAttr(d->TypeName) + "\" value = \"" +
                            std::to_string(d->GetCount()) + "\" />");
        }
    lines.push_back("</tools>");
}

void WriteMenuItemTag(const TWinMenuItem* item, TStringList& lines) { WriteMenuItemAt(item, lines, 1); }

void WriteMainMenuTag(TWinMainMenu* menu, TStringList& lines) {
    // A frame without a main menu still gets a mainmenu element with an empty name.
    if (!menu) {
        lines.push_back("<mainmenu name = \"\"></mainmenu>");
        return;
    }
    CheckText(menu->GetName(), "name", Owner("the main menu", menu->GetName()));
    lines.push_back("<mainmenu name = \"" + XmlEscapeAttr(menu->GetName()) + "\" >");
    for (int32_t i = 0; i < menu->ItemCount(); ++i) WriteMenuItemTag(menu->GetItem(i), lines);
    lines.push_back("</mainmenu>");
}

void WriteFrameTag(TWinFrame* frame, TStringList& lines) {
    const std::string owner = Owner("the frame", frame->Name);
    CheckText(frame->Name, "name", owner);
    CheckText(frame->Caption, "caption", owner);
    CheckText(frame->PopupName, "popup menu", owner);
    CheckText(frame->ExStyle, "extended style", owner);
    CheckText(frame->Style, "style", owner);
    // All texts and the geometry are checked before the frame's line is pushed. The main menu then
    // precedes the components inside the frame element.
    CheckGeometry(frame->Left, frame->Top, frame->Width, frame->Height, owner);
    lines.push_back("<frame " + XmlAttr("name", XmlEscapeAttr(frame->Name)) +
                    XmlAttr("caption", XmlEscapeAttr(frame->Caption)) +
                    XmlAttr("width", std::to_string(frame->Width)) +
                    XmlAttr("height", std::to_string(frame->Height)) + XmlAttr("top", std::to_string(frame->Top)) +
                    XmlAttr("left", std::to_string(frame->Left)) +
                    XmlAttr("popmenu", XmlEscapeAttr(frame->PopupName)) +
                    XmlAttr("main", BoolToText(frame->IsMain)) +
                    XmlAttr("dwExStyle", XmlEscapeAttr(frame->ExStyle)) +
                    XmlAttr("dwStyle", XmlEscapeAttr(frame->Style)) + XmlAttr("color", ColorToText(frame->Color)) +
                    XmlAttr("colenabled", BoolToText(frame->ColorEnabled)) + " >");
    WriteMainMenuTag(frame->MainMenu, lines);
    lines.push_back("<components>");
    for (int32_t i = 0; i < frame->Comps.Count(); ++i) WriteCompTag(frame->Comps.Get(i), lines);
    lines.push_back("</components>");
    lines.push_back("</frame>");
}

void WriteCompTag(Tcomp* control, TStringList& lines) { WriteCompAt(control, lines, 1); }

namespace {

void WriteCompAt(Tcomp* control, TStringList& lines, int depth) {
    // Checks come first, then the line, the variables and the children in that order; children
    // recurse at depth + 1.
    const std::string owner = Owner("the control", control->Name);
    CheckDepth(depth, owner);
    CheckText(control->TypeName, "type", owner);
    CheckText(control->Name, "name", owner);
    CheckText(control->GetCaption(), "caption", owner);
    CheckText(control->PopupName, "popup menu", owner);
    CheckText(control->ToolTip, "tooltip", owner);
    CheckText(control->RealParent, "real parent", owner);
    CheckGeometry(control->Left, control->Top, control->Width, control->Height, owner);
    lines.push_back("<comp " + XmlAttr("ctype", XmlEscapeAttr(control->TypeName)) +
                    XmlAttr("name", XmlEscapeAttr(control->Name)) + " " +
                    XmlAttr("tabcap", XmlEscapeAttr(control->GetCaption())) + " " +
                    XmlAttr("width", std::to_string(control->Width)) +
                    XmlAttr("height", std::to_string(control->Height)) +
                    XmlAttr("top", std::to_string(control->Top)) + XmlAttr("left", std::to_string(control->Left)) +
                    XmlAttr("visible", BoolToText(control->Visible)) + (control->Visible ? " " : "") +
                    XmlAttr("popup", XmlEscapeAttr(control->PopupName)) +
                    XmlAttr("ToolTip", XmlEscapeAttr(control->ToolTip)) + " " +
                    XmlAttr("realparent", XmlEscapeAttr(control->RealParent)) + " >");
    WriteUvarsTag(control, lines);
    lines.push_back("<children>");
    for (int32_t i = 0; i < control->Children.Count(); ++i) WriteCompAt(control->Children.Get(i), lines, depth + 1);
    lines.push_back("</children>");
    lines.push_back("</comp>");
}

}  // namespace

void WriteUvarsTag(Tcomp* control, TStringList& lines) {
    lines.push_back("<uvars>");
    const TvariablesList& vars = control->Vars;
    for (int32_t i = 0; i < vars.Count(); ++i) {
        const Tvariable* v = vars.Get(i);
        // The owner is rebuilt for each variable, from the control's name.
        const std::string owner = Owner("the control", control->Name);
        CheckText(v->Name, "name of a variable", owner);
        CheckText(v->Value, "value of the variable \"" + Shown(v->Name) + "\"", owner);
        // Only check-list and value-list variables have their choices text rebuilt. Choices {"a",
        // ""} join to "a,", and the extra "," below makes "a,,", which reads back as both choices.
        if (v->Kind == kVarCheckList || v->Kind == kVarValueList) {
            std::string text = JoinStrings(',', v->Choices ? &*v->Choices : nullptr);
            // Splitting drops one trailing separator, so an empty last
            // choice keeps its own.
            if (v->Choices && !v->Choices->empty() && v->Choices->back().empty()) text += ',';
            // A record shared with the definition is copied only when its text changes.
            if (text != v->CValues) {
                // The entry at the same index is fetched again as writable. The rebuilt text is
                // stored in the model, and v now points at that entry, so the check and the
                // written line both use the new text.
                Tvariable* own = control->Vars.Get(i);
                own->CValues = std::move(text);
                v = own;
            }
        }
        // Checked after any rebuild, so the text validated is exactly the text written.
        CheckText(v->CValues, "choices of the variable \"" + Shown(v->Name) + "\"", owner);
        WriteUvarLine(v, lines);
    }
    lines.push_back("</uvars>");
}

std::string ProjectFileText(TwfProject* project) {
    TStringList lines;
    WriteProjectTag(project, lines);
    // Gives the same lines as WriteProjectFile, joined in memory, and raises the same
    // ProjectSaveError.
    return JoinLines(lines);
}

void WriteProjectFile(TwfProject* project, const std::string& fileName) {
    TStringList lines;
    // Every line is built and checked first. A ProjectSaveError is therefore raised before
    // WriteFileSafely opens anything, and the existing file stays untouched.
    WriteProjectTag(project, lines);
    WriteFileSafely(fileName, [&lines](const std::function<void(std::string_view)>& put) { PutLines(lines, put); });
}
