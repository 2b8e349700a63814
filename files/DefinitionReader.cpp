/*
 * Reads one control definition document into a new Tcntrl and adds it to the project's control
 * list. ReadControlDefinition runs the tag readers in order: basics, code variables, user
 * variables, drawing, then code. Each reader returns a status string, with "NO_ERROR" meaning
 * success, and reading stops at the first other status. Inside a tag, Required, Number, Coordinate
 * and Color throw Refused with the status to report, and the tag reader catches it and returns it,
 * so the first bad attribute decides the message. Keywords are compared case-insensitively through
 * SameKeyword.
 */
#include "DefinitionReader.h"

#include <cstdint>
#include <memory>
#include <optional>

#include "FileNumbers.h"
#include "Pictures.h"

namespace {

const std::string kNoError = "NO_ERROR";
const std::string kRetError = "RET_ERROR";

// The text of an element: the value of its first child node, else empty.
std::string TextOf(const XmlNode& node) {
    // Only the first child is read; an element with no children gives an empty string.
    XmlNode first = node.FirstChild();
    return first ? first.NodeValue() : std::string();
}

// Hexadecimal; a text without "$" gets one in front.
std::optional<TColor> ParseColor(const std::string& text) {
    // Both "FF0000" and "$FF0000" reach ParseFileNumber as "$FF0000".
    if (text.find('$') == std::string::npos) return ParseFileNumber("$" + text);
    return ParseFileNumber(text);
}

// Reading a section stops at its first failure; the exception carries the
// status text out of the nested reads.
struct Refused {
    std::string status;
};

// An attribute that is present but empty is accepted; only an absent one throws.
std::string Required(const XmlNode& node, const char* name, const std::string& status) {
    std::optional<std::string> v = node.Attribute(name);
    if (!v) throw Refused{status};
    return *v;
}

int32_t Number(const std::string& text, const std::string& status) {
    std::optional<int32_t> v = ParseFileNumber(text);
    if (!v) throw Refused{status};
    return *v;
}

// A position, size or border: beyond kMaxCoordinate it does not convert.
int32_t Coordinate(const std::string& text, const std::string& status) {
    const int32_t v = Number(text, status);
    // Both bounds are inclusive, so exactly -kMaxCoordinate and kMaxCoordinate pass.
    if (v < -kMaxCoordinate || v > kMaxCoordinate) throw Refused{status};
    return v;
}

TColor Color(const std::string& text, const std::string& status) {
    std::optional<TColor> v = ParseColor(text);
    if (!v) throw Refused{status};
    return *v;
}

bool IsProc(const XmlNode& node) { return SameKeyword(node.NodeName(), "proc"); }

// The procedures of "extracode" and "procs": the walk ends quietly at the
// first child that is not a proc and at the first proc without text.
template <typename Add>
void ReadProcList(const XmlNode& parent, Tcntrl* definition, Add add) {
    // An absent section adds nothing.
    if (!parent) return;
    for (const XmlNode& child : parent.ChildNodes()) {
        // The walk ends silently at the first child that is not a proc, leaving any later procs
        // unread.
        if (!IsProc(child)) return;
        std::optional<std::string> header = child.Attribute("header");
        // A missing header is the only case that shows a message, and it still ends the walk.
        if (!header) {
            ShowMessage("Error in <proc> tag. Component Name : " + definition->TypeName);
            return;
        }
        // A proc with no children ends the walk. The call field stays empty, because only create
        // procs carry one.
        if (!child.HasChildNodes()) return;
        add(Tproc{TextOf(child), *header, ""});
    }
}

}  // namespace

// Both sides are uppercased by ASCII rules, so "True", "TRUE" and "true" all match.
bool SameKeyword(const std::string& a, const std::string& b) { return AsciiUpper(a) == AsciiUpper(b); }

bool IsTrue(const std::string& text) { return SameKeyword(text, "true"); }

bool ContainsKeyword(const std::string& text, const std::string& word) {
    int position = 1;
    // The search starts at position 1, and any result other than kErrorMarker counts as found.
    return FindFrom(text, word, position) != kErrorMarker;
}

int32_t ParseConstFlags(const std::string& text) {
    // "absolute" as the whole text, in any case, gives kFlagLocked alone and skips the word scan.
    if (SameKeyword(text, "absolute")) return kFlagLocked;
    static const struct {
        const char* word;
        int32_t bit;
    } kWords[] = {{"top", kFlagTop},       {"bottom", kFlagBottom},         {"left", kFlagLeft},
                  {"right", kFlagRight},   {"dimensions", kFlagMoveOnly},   {"width", kFlagWidth},
                  {"height", kFlagHeight}, {"none", kFlagNone}};
    int32_t flags = 0;
    for (const auto& w : kWords)
        if (ContainsKeyword(text, w.word)) flags |= w.bit;
    // When no word is found, the result is kFlagNone rather than 0, so an empty or unknown const
    // still yields a flag.
    return flags == 0 ? kFlagNone : flags;
}

std::string ReadBasicsTag(const XmlDocument& document, Tcntrl* definition) {
    XmlNode root = document.DocumentElement();
    // A document without a root element gets only the generic RET_ERROR.
    if (!root) return kRetError;
    XmlNode basics = root.FindNode("basics");
    if (!basics) return "basics tag missing or malformed";
    try {
        definition->Description = TextOf(basics);
        definition->TypeName = Required(basics, "type", kRetError);
        std::string style = Required(basics, "style", kRetError);
        // A style other than normal or container returns its own message. Fields already set stay
        // on the definition, but ReadControlDefinition discards it.
        if (SameKeyword(style, "NORMAL"))
            definition->Style = kStyleNormal;
        else if (SameKeyword(style, "CONTAINER"))
            definition->Style = kStyleContainer;
        else
            return "Only the values of \"normal\" and \"container\"  are valid for the style property";
        definition->Icon = Required(basics, "icon", kRetError);
        std::optional<std::string> tooltip = basics.Attribute("tooltip");
        // HasToolTip tells an absent tooltip from an empty one.
        definition->HasToolTip = tooltip.has_value();
        definition->ToolTip = tooltip.value_or("");
        std::optional<std::string> maxChildren = basics.Attribute("maxchildren");
        // An absent maxchildren gives -1; a present one that is not a number refuses with
        // RET_ERROR.
        definition->MaxChildren = maxChildren ? Number(*maxChildren, kRetError) : -1;
        // Unlike IsTrue, this compares exactly, so "True" leaves NoParent false.
        definition->NoParent = basics.Attribute("noparent").value_or("") == "true";
        definition->ChildType = basics.Attribute("childtype").value_or("");
        definition->ParentType = basics.Attribute("parenttype").value_or("");
        std::optional<std::string> proc = basics.Attribute("proc");
        definition->CustomProc = proc && SameKeyword(*proc, "custom");
    } catch (const Refused& r) {
        return r.status;
    }
    return kNoError;
}

// Takes the project as the other tag readers do, though the code variables need none.
std::string ReadCodeVarsTag(const XmlDocument& document, Tcntrl* definition, [[maybe_unused]] TwfProject* project) {
    XmlNode root = document.DocumentElement();
    if (!root) return kRetError;
    XmlNode codeVars = root.FindNode("codevars");
    // The codevars tag is optional; when it is absent or empty, CodeVars is left unchanged and the
    // read still succeeds.
    if (codeVars && codeVars.HasChildNodes()) definition->CodeVars = TextOf(codeVars);
    return kNoError;
}

std::string ReadUserVarsTag(const XmlDocument& document, Tcntrl* definition, TwfProject* project) {
    XmlNode root = document.DocumentElement();
    if (!root) return kRetError;
    XmlNode userVars = root.FindNode("uservars");
    // Unlike codevars, uservars must be present.
    if (!userVars) return kRetError;
    static const char* const kKinds[] = {"STRING",     "CHECKLIST", "FILELIST", "STRINGLIST",
                                         "VALUELIST", "BOOLLIST",  "CNTRLIST"};
    for (const XmlNode& child : userVars.ChildNodes()) {
        const std::string name = child.NodeName();
        std::optional<std::string> type = child.Attribute("type");
        // The element's tag name serves as the variable's name.
        if (!child.HasAttributes() || !type)
            return "ERROR : All User Variables must have the \"type\" attribute. At " + name;
        std::optional<std::string> value = child.Attribute("value");
        if (!value) return kRetError;
        int32_t kind = -1;
        // The kind is the type's position in kKinds, so "valuelist" gives 4. The list's order
        // fixes the numbers.
        for (int32_t k = 0; k < 7; ++k)
            if (SameKeyword(*type, kKinds[k])) {
                kind = k;
                break;
            }
        if (kind < 0) return "Unrecognizable value for the \"type\" property. Variable name :" + name;
        // Variables added before a later failure stay on the definition, which is then discarded.
        // The cvalues attribute is optional and is empty when absent.
        definition->AddVariable(name, kind, *value, child.Attribute("cvalues").value_or(""), project);
    }
    return kNoError;
}

std::string ReadDrawingTag(const XmlDocument& document, Tcntrl* definition) {
    XmlNode root = document.DocumentElement();
    if (!root) return kRetError;
    XmlNode drawing = root.FindNode("drawing");
    if (!drawing) return "drawing tag not existing or invalid";
    XmlNode frame = drawing.FindNode("controlframe");
    if (!frame) return "<controlframe> tag not existing or invalid";
    const std::string missing = "ERROR : <controlframe> tag must have the correct attributes.";
    if (!frame.HasAttributes()) return missing;
    const std::string invalid =
        "<controlframe> tag value are invalid. In " + frame.Attribute("width").value_or("");
    try {
        // A missing attribute reports the missing message; a value that does not parse or is out
        // of range reports the invalid one.
        definition->Width = Coordinate(Required(frame, "width", missing), invalid);
        definition->Height = Coordinate(Required(frame, "height", missing), invalid);
        definition->BgColor = Color(Required(frame, "bgcolor", missing), invalid);
        definition->LineColor = Color(Required(frame, "linecolor", missing), invalid);
        definition->Border = Coordinate(Required(frame, "border", missing), invalid);
        // The const attribute must be present, but any text in it yields flags, so it never
        // refuses.
        definition->ConstFlags = ParseConstFlags(Required(frame, "const", missing));
        // The transparent attribute is optional here and true only for "true" in any case.
        definition->Transparent = IsTrue(frame.Attribute("transparent").value_or(""));
    } catch (const Refused& r) {
        return r.status;
    }
    XmlNode custom = drawing.FindNode("custom");
    if (!custom) return "<custom> tag not existing or invalid";
    // Once the frame is read, the custom elements decide the final status.
    return ReadCustomTag(custom, definition);
}

std::string ReadCustomTag(const XmlNode& custom, Tcntrl* definition) {
    // Every numeric or colour failure shares one message, while a missing attribute gives
    // RET_ERROR.
    const std::string arithmetic = "Error in <element> tag. Some arithmetic values are not correct";
    for (const XmlNode& child : custom.ChildNodes()) {
        // Any child whose name is not "element" ends the read with that name in the message.
        if (!SameKeyword(child.NodeName(), "element"))
            return "Invalid KeyWord inside <custom> tag " + child.NodeName();
        TDrelement e;
        try {
            e.Text = TextOf(child);
            e.X = Coordinate(Required(child, "x", kRetError), arithmetic);
            e.Y = Coordinate(Required(child, "y", kRetError), arithmetic);
            e.W = Coordinate(Required(child, "width", kRetError), arithmetic);
            e.H = Coordinate(Required(child, "height", kRetError), arithmetic);
            e.BgColor = Color(Required(child, "bgcolor", kRetError), arithmetic);
            // Unlike the frame's transparent attribute, these two are true for any value except
            // "false", in any case.
            e.Transparent = !SameKeyword(Required(child, "transparent", kRetError), "false");
            e.AutoSize = !SameKeyword(Required(child, "autosize", kRetError), "false");
            e.LineColor = Color(Required(child, "linecolor", kRetError), arithmetic);
            e.Border = Coordinate(Required(child, "border", kRetError), arithmetic);
            e.VAlign = Required(child, "valign", kRetError);
            e.HAlign = Required(child, "halign", kRetError);
            e.Pic = child.Attribute("pic").value_or("");
            e.VisibleIf = child.Attribute("Visibleif").value_or("");
            std::string style = Required(child, "style", kRetError);
            // Any style other than rect or image falls back to a line.
            e.Style = SameKeyword(style, "rect")    ? kElementRectangle
                      : SameKeyword(style, "image") ? kElementPicture
                                                    : kElementLine;
        } catch (const Refused& r) {
            return r.status;
        }
        // An element is added only after all its attributes are read. LoadPicture is handed over
        // to load its picture, and a failure to load is not turned into a status here.
        definition->AddElement(std::move(e), LoadPicture);
    }
    return kNoError;
}

std::string ReadCodeTag(const XmlDocument& document, Tcntrl* definition) {
    XmlNode root = document.DocumentElement();
    if (!root) return kRetError;
    XmlNode code = root.FindNode("code");
    // Both code and create are required; the other parts are optional.
    if (!code) return "The tag <code> is missing.";
    XmlNode create = code.FindNode("create");
    if (!create) return "The tag <create> is missing.";
    std::string status = ReadCreateTag(create, definition);
    // Extra and init code are read even when create failed, but the status returned is create's
    // alone.
    ReadExtraCodeTag(code.FindNode("extracode"), definition);
    ReadInitCodeTag(code.FindNode("initcode"), definition);
    return status;
}

std::string ReadCreateTag(const XmlNode& create, Tcntrl* definition) {
    for (const XmlNode& child : create.ChildNodes()) {
        // Every child must be a proc with both header and call. A later proc replaces CreateProc,
        // so the last one wins.
        if (!IsProc(child)) return "Invalid KeyWord inside <create> tag " + child.NodeName();
        std::optional<std::string> header = child.Attribute("header");
        std::optional<std::string> call = child.Attribute("call");
        if (!header || !call) return "Error in <proc> tag. Component Name : " + definition->TypeName;
        definition->CreateProc = Tproc{TextOf(child), *header, *call};
    }
    return kNoError;
}

void ReadExtraCodeTag(const XmlNode& extracode, Tcntrl* definition) {
    ReadProcList(extracode, definition, [definition](const Tproc& p) { definition->AddExtraProc(p); });
}

void ReadProcsTag(const XmlNode& procs, Tcntrl* definition) {
    ReadProcList(procs, definition, [definition](const Tproc& p) { definition->AddInitProc(p); });
}

void ReadPlainCodeTag(const XmlNode& plaincode, Tcntrl* definition) {
    // An absent plaincode leaves PlainCode unchanged.
    if (plaincode) definition->PlainCode = TextOf(plaincode);
}

void ReadChildrenTag(const XmlNode& children, Tcntrl* definition) {
    // An absent children tag leaves ChildrenCode unchanged.
    if (children) definition->ChildrenCode = TextOf(children);
}

void ReadInitCodeTag(const XmlNode& initcode, Tcntrl* definition) {
    // The initcode tag is optional, and each of its three parts is optional too.
    if (!initcode) return;
    ReadProcsTag(initcode.FindNode("procs"), definition);
    ReadPlainCodeTag(initcode.FindNode("plaincode"), definition);
    ReadChildrenTag(initcode.FindNode("children"), definition);
}

std::string ReadControlDefinition(const XmlDocument& document, TwfProject* project) {
    // Without a project or control list, nothing is read.
    if (!project || !project->Cntrls) return kRetError;
    // Owned here until the library takes it; a refused or failed one goes,
    // also when a picture load raises.
    auto definition = std::make_unique<Tcntrl>();
    std::string status = ReadBasicsTag(document, definition.get());
    if (status == kNoError) {
        // Once basics has found the root, ReadCodeVarsTag cannot fail, so its status is ignored.
        ReadCodeVarsTag(document, definition.get(), project);
        status = ReadUserVarsTag(document, definition.get(), project);
        if (status == kNoError) status = ReadDrawingTag(document, definition.get());
        if (status == kNoError) status = ReadCodeTag(document, definition.get());
    }
    // Returning here destroys the partly read definition held by the unique_ptr.
    if (status != kNoError) return status;
    // AddUnique destroys a refused definition itself.
    project->Cntrls->AddUnique(definition.release());
    return kNoError;
}
