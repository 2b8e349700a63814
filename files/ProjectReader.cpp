/*
 * Fills a TwfProject from a parsed project document. Reader keeps the project and the file name,
 * so each ProjectFileError it throws names the file, the element and, for numbers, the attribute
 * and the allowed range. ReadProjectTag reads the root's attributes and <RC>, then tools, instance
 * counters, names and popup menu, then each frame. Within a frame come its main menu and nested
 * components, with nesting depth checked against kMaxNesting. A missing required attribute or
 * element throws. A missing or attribute-less menu element, or a bad user variable, only shows a
 * message, and the rest of that part is skipped.
 */
#include "ProjectReader.h"

#include "FileNumbers.h"
#include "ProjectWriter.h"

namespace {

class Reader {
public:
    Reader(TwfProject* project, const std::string& fileName) : project_(project), file_(fileName) {}

    void ReadProjectTag(const XmlDocument& document);

private:
    TwfProject* project_;
    std::string file_;

    // Being [[noreturn]] lets Required dereference the optional after this call with no path that
    // returns.
    [[noreturn]] void MissingElement(const std::string& element, const std::string& parent) const {
        throw ProjectFileError("The element <" + element + "> is missing in <" + parent + "> of the project file \"" +
                               file_ + "\"");
    }
    [[noreturn]] void MissingAttribute(const XmlNode& node, const std::string& attribute) const {
        throw ProjectFileError("The attribute \"" + attribute + "\" of the element <" + node.NodeName() +
                               "> is missing in the project file \"" + file_ + "\"");
    }

    // An empty value is accepted; only an absent attribute throws.
    std::string Required(const XmlNode& node, const std::string& attribute) const {
        std::optional<std::string> v = node.Attribute(attribute);
        if (!v) MissingAttribute(node, attribute);
        return *v;
    }
    std::string Optional(const XmlNode& node, const std::string& attribute, const std::string& absent = {}) const {
        return node.Attribute(attribute).value_or(absent);
    }
    std::string Where(const XmlNode& node, const std::string& attribute) const {
        return " (attribute \"" + attribute + "\" of the element <" + node.NodeName() + "> in the project file \"" +
               file_ + "\")";
    }
    // Any 32-bit value, or one within [low, high].
    int32_t Number(const XmlNode& node, const std::string& attribute, const std::string& text,
                   int32_t low = INT32_MIN, int32_t high = INT32_MAX) const {
        const std::optional<int32_t> value = ParseFileNumber(text);
        if (!value) throw ProjectFileError("\"" + text + "\" is not a valid integer value" + Where(node, attribute));
        if (*value < low || *value > high)
            throw ProjectFileError("\"" + text + "\" is outside the range " + std::to_string(low) + " to " +
                                   std::to_string(high) + Where(node, attribute));
        return *value;
    }
    // A counter that numbers automatic names.
    int32_t Counter(const XmlNode& node, const std::string& attribute) const {
        return Number(node, attribute, Required(node, attribute), 0, kMaxCounter);
    }
    // A position or size.
    int32_t Coordinate(const XmlNode& node, const std::string& attribute) const {
        return Number(node, attribute, Required(node, attribute), -kMaxCoordinate, kMaxCoordinate);
    }
    XmlNode RequiredChild(const XmlNode& node, const std::string& name) const {
        XmlNode child = node.FindNode(name);
        if (!child) MissingElement(name, node.NodeName());
        return child;
    }
    // The top-level menu item or component has depth 1, so kMaxNesting levels pass and the next
    // one throws.
    void CheckDepth(const XmlNode& node, int depth) const {
        if (depth > kMaxNesting)
            throw ProjectFileError("The elements <" + node.NodeName() + "> are nested more than " +
                                   std::to_string(kMaxNesting) + " levels deep in the project file \"" + file_ +
                                   "\"");
    }

    void ReadToolsTag(const XmlNode& root);
    void ReadMenuInstanceTag(const XmlNode& root);
    void ReadTabInstanceTag(const XmlNode& root);
    void ReadNamesTag(const XmlNode& root);
    void ReadPopupMenuTag(const XmlNode& root);
    void ReadFrameTag(const XmlNode& element, TWinFrame* frame);
    void ReadMainMenuTag(const XmlNode& element, TWinFrame* frame);
    void ReadMenuItemTag(const XmlNode& element, TWinMainMenu* menu, TWinMenuItem* item, int depth);
    void ReadCompTag(const XmlNode& element, Tcomp* control, int depth);
    void ReadUvarsTag(const XmlNode& element, Tcomp* control);
};

// Whether SplitString(separator, ..., text) gives exactly list.
bool SplitsInto(const TStringList& list, char separator, const std::string& text) {
    size_t count = 0, position = 0;
    while (position < text.size()) {
        const size_t hit = text.find(separator, position);
        const size_t end = hit == std::string::npos ? text.size() : hit;
        // The count is checked before indexing, so text with more pieces than the list fails
        // instead of reading past it.
        if (count >= list.size() || list[count].compare(0, std::string::npos, text, position, end - position) != 0)
            return false;
        ++count;
        position = hit == std::string::npos ? text.size() : hit + 1;
    }
    return count == list.size();
}

// The text inside <RC> without the break that follows "<RC>" and the one the
// writer adds before "</RC>", so the script does not grow with every save.
std::string ScriptFromRc(const XmlNode& rc) {
    // Only the first child's value is taken.
    XmlNode first = rc.FirstChild();
    std::string text = first ? first.NodeValue() : std::string();
    if (!text.empty() && text.front() == '\n') text.erase(0, 1);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

void Reader::ReadProjectTag(const XmlDocument& document) {
    XmlNode root = document.DocumentElement();
    if (!root || root.NodeName() != "project")
        throw ProjectFileError("The element <project> is missing in the project file \"" + file_ + "\"");

    project_->Name = Required(root, "name");
    project_->MainFile = Optional(root, "mainfile");
    // Both counters are required on the root. A <menuinstance> or <tabinstance> element with
    // attributes, read below, replaces them.
    project_->TabCount = Counter(root, "tabinstance");
    project_->MenuCount = Counter(root, "menuinstance");
    project_->AppIcon = Required(root, "appicon");

    project_->ResourceScript = ScriptFromRc(RequiredChild(root, "RC"));

    // Tools are read before frames, so each definition's counter is set before any component uses
    // it.
    ReadToolsTag(root);
    ReadMenuInstanceTag(root);
    ReadTabInstanceTag(root);
    ReadNamesTag(root);

    // An existing popup menu is kept, and the file's items are appended to it.
    if (!project_->Popups) project_->Popups = new TWinMainMenu(nullptr);
    ReadPopupMenuTag(root);

    XmlNode frames = RequiredChild(root, "frames");
    // Each frame joins the project's list before its tag is read. ApplyBounds runs after its
    // attributes and components are in, and a main frame is brought to the front.
    for (const XmlNode& child : frames.ChildNodes()) {
        auto* frame = new TWinFrame("", project_);
        project_->Frames->List.Add(frame);
        ReadFrameTag(child, frame);
        frame->ApplyBounds();
        if (frame->IsMain) frame->BringToFront();
    }
}

void Reader::ReadToolsTag(const XmlNode& root) {
    XmlNode tools = RequiredChild(root, "tools");
    for (const XmlNode& child : tools.ChildNodes()) {
        // The first child without attributes ends the list; later children are ignored.
        if (!child.HasAttributes()) break;
        std::string type = Required(child, "name");
        Tcntrl* def = project_->Cntrls ? project_->Cntrls->FindByType(type) : nullptr;
        // A type with no loaded definition is skipped, though its "name" attribute is still
        // required.
        if (!def) continue;
        def->SetCount(Counter(child, "value"));
    }
}

void Reader::ReadMenuInstanceTag(const XmlNode& root) {
    XmlNode e = RequiredChild(root, "menuinstance");
    // The element itself is required even when it carries no value.
    if (e.HasAttributes()) project_->MenuCount = Counter(e, "value");
}

void Reader::ReadTabInstanceTag(const XmlNode& root) {
    XmlNode e = RequiredChild(root, "tabinstance");
    if (e.HasAttributes()) project_->TabCount = Counter(e, "value");
}

void Reader::ReadNamesTag(const XmlNode& root) {
    XmlNode names = RequiredChild(root, "names");
    // Names are cleared first, so a second read replaces rather than adds.
    project_->Names.Clear();
    for (const XmlNode& child : names.ChildNodes()) {
        if (!child.HasAttributes()) break;
        project_->Names.Add(Required(child, "value"));
    }
}

void Reader::ReadPopupMenuTag(const XmlNode& root) {
    // A missing or attribute-less popup menu only shows a message; the frames are still read.
    XmlNode e = root.FindNode("popupmenu");
    if (!e) {
        ShowMessage("<popupmenu> missing. Exiting...");
        return;
    }
    if (!e.HasAttributes()) {
        ShowMessage("The <popupmenu> must have attributes.  Exiting...");
        return;
    }
    TWinMainMenu* popups = project_->Popups;
    popups->SetName(Required(e, "name"));
    for (const XmlNode& child : e.ChildNodes()) {
        auto* item = new TWinMenuItem(popups, nullptr);
        popups->AddItem("", item);
        // Each top-level item is added to the menu before it is filled, at depth 1.
        ReadMenuItemTag(child, popups, item, 1);
    }
}

void Reader::ReadFrameTag(const XmlNode& element, TWinFrame* frame) {
    frame->Name = Required(element, "name");
    frame->Caption = Required(element, "caption");
    frame->Width = Coordinate(element, "width");
    frame->Height = Coordinate(element, "height");
    frame->Top = Coordinate(element, "top");
    frame->Left = Coordinate(element, "left");
    frame->PopupName = Required(element, "popmenu");
    frame->IsMain = TextToBool(Required(element, "main"));
    frame->ExStyle = Required(element, "dwExStyle");
    frame->Style = Required(element, "dwStyle");
    // "colenabled" and "color" are optional. A color is tried as a named color first, then as a
    // number, so "$FF" gives 255.
    if (auto enabled = element.Attribute("colenabled")) frame->ColorEnabled = TextToBool(*enabled);
    if (auto color = element.Attribute("color")) {
        TColor value = 0;
        if (!ColorFromName(*color, value)) value = Number(element, "color", *color);
        frame->Color = value;
    }

    ReadMainMenuTag(element, frame);

    // <components> is required even when empty. Top-level components take the frame's name as
    // ParentName.
    XmlNode comps = RequiredChild(element, "components");
    for (const XmlNode& child : comps.ChildNodes()) {
        auto* c = new Tcomp(frame, project_);
        c->ParentName = frame->Name;
        frame->Comps.Add(c);
        ReadCompTag(child, c, 1);
    }
}

void Reader::ReadMainMenuTag(const XmlNode& element, TWinFrame* frame) {
    XmlNode e = element.FindNode("mainmenu");
    if (!e) {
        ShowMessage("<mainmenu> missing. Exiting...");
        return;
    }
    if (!e.HasAttributes()) {
        ShowMessage("The <mainmenu> must have attributes.  Exiting...");
        return;
    }
    std::string name = Required(e, "name");
    // An empty name leaves the frame without a main menu, and any items are not read.
    if (name.empty()) return;
    if (!frame->MainMenu) frame->MainMenu = new TWinMainMenu(frame);
    TWinMainMenu* menu = frame->MainMenu;
    menu->SetName(name);
    // A menu with no items returns before RebuildMenu, which otherwise runs once after all items
    // are in.
    if (!e.HasChildNodes()) return;
    for (const XmlNode& child : e.ChildNodes()) {
        auto* item = new TWinMenuItem(menu, nullptr);
        menu->AddItem("", item);
        ReadMenuItemTag(child, menu, item, 1);
    }
    frame->RebuildMenu();
}

void Reader::ReadMenuItemTag(const XmlNode& element, TWinMainMenu* menu, TWinMenuItem* item, int depth) {
    CheckDepth(element, depth);
    // The item has already been added by its caller, so an attribute-less one stays in the menu
    // unnamed, and its children are not read.
    if (!element.HasAttributes()) {
        ShowMessage("The <menuitem> must have attributes.  Exiting...");
        return;
    }
    item->SetName(Required(element, "name"));
    item->SetCaption(Required(element, "caption"));
    item->Bitmap = Optional(element, "bitmap");
    for (const XmlNode& child : element.ChildNodes()) {
        auto* sub = new TWinMenuItem(menu, item);
        item->AddChild("", sub);
        ReadMenuItemTag(child, menu, sub, depth + 1);
    }
}

void Reader::ReadCompTag(const XmlNode& element, Tcomp* control, int depth) {
    CheckDepth(element, depth);
    // Vars are emptied before the definition, if the type has one, sets the control up. An unknown
    // type only sets Color to 0xFFFFFF.
    control->Vars.Clear();
    std::string ctype = Required(element, "ctype");
    if (const Tcntrl* def = project_->Cntrls ? project_->Cntrls->FindByType(ctype) : nullptr)
        control->InitFromDefinition(def);
    else
        control->Color = 0xFFFFFF;

    // These are assigned after InitFromDefinition, so they hold the file's text.
    control->Name = Required(element, "name");
    control->TypeName = ctype;
    control->SetCaption(Required(element, "tabcap"));
    control->Width = Coordinate(element, "width");
    control->Height = Coordinate(element, "height");
    control->Top = Coordinate(element, "top");
    control->Left = Coordinate(element, "left");
    if (auto realParent = element.Attribute("realparent")) control->RealParent = *realParent;
    if (auto toolTip = element.Attribute("ToolTip")) control->ToolTip = *toolTip;
    // Only the designer's own spelling makes a page a container here.
    if (control->TypeName == kTabPageType) control->Style = kStyleContainer;
    control->Visible = TextToBool(Required(element, "visible"));
    control->PopupName = Required(element, "popup");

    // A missing <uvars> gives a null node, which ReadUvarsTag reports. MergeDefinitionVars runs
    // either way.
    ReadUvarsTag(element.FindNode("uvars"), control);
    MergeDefinitionVars(control);

    XmlNode children = RequiredChild(element, "children");
    for (const XmlNode& child : children.ChildNodes()) {
        // The level is known here, so the child goes into the list without
        // AddChild's walk up the tree; the limit is the same.
        CheckDepth(child, depth + 1);
        // A child takes its parent's frame and that frame's project, falling back to the reader's
        // project when there is no frame.
        TWinFrame* frame = control->Frame;
        auto* c = new Tcomp(frame, frame ? frame->Project : project_);
        c->ParentName = control->Name;
        control->Children.Add(c);
        ReadCompTag(child, c, depth + 1);
    }
}

void Reader::ReadUvarsTag(const XmlNode& element, Tcomp* control) {
    if (!element) {
        ShowMessage("Error while loading UserVars");
        return;
    }
    if (!element.HasChildNodes()) return;
    for (const XmlNode& child : element.ChildNodes()) {
        // The first faulty child stops the reading of the remaining ones.
        if (!child.HasAttributes()) {
            ShowMessage("ERROR : Attributes missing. At " + child.NodeName());
            return;
        }
        auto value = child.Attribute("value");
        auto name = child.Attribute("name");
        auto type = child.Attribute("type");
        auto cvalues = child.Attribute("cvalues");
        const TvariablesList& vars = control->Vars;
        // All four attributes are needed, and the name must match a variable already in Vars;
        // otherwise a message is shown and reading stops.
        const Tvariable* found = (value && name && type && cvalues) ? vars.FindByName(*name) : nullptr;
        if (!found) {
            ShowMessage("Error while loading UserVars");
            return;
        }
        // A kind word the program does not know keeps the variable's kind.
        const int32_t kind = TextToVarKind(*type, found->Kind >= 0 && found->Kind <= 6 ? found->Kind : kVarString);
        const bool listKind = kind >= kVarCheckList && kind <= kVarValueList;
        const bool split = kind == kVarCheckList || kind == kVarValueList;
        // Most variables keep their definition's values: such a record stays
        // shared with the definition instead of being copied.
        if (found->CValues == *cvalues && found->Value == *value && found->Kind == kind &&
            (!listKind || (found->Choices && (split ? SplitsInto(*found->Choices, ',', *cvalues)
                                                    : found->Choices->empty()))))
            continue;
        Tvariable* v = control->Vars.FindByName(*name);
        v->CValues = *cvalues;
        v->Value = *value;
        v->Kind = kind;
        // Only list kinds get new Choices. Check and value lists split cvalues at commas, other
        // list kinds get an empty list, and non-list kinds keep theirs.
        if (kind >= kVarCheckList && kind <= kVarValueList) {
            TStringList choices;
            if (kind == kVarCheckList || kind == kVarValueList) SplitString(',', choices, *cvalues);
            v->Choices = std::move(choices);
        }
    }
}

}  // namespace

void ReadProjectTag(const XmlDocument& document, TwfProject* project, const std::string& fileName) {
    Reader(project, fileName).ReadProjectTag(document);
}

void ReadProjectText(TwfProject* project, const std::string& text, const std::string& nameForErrors) {
    // The name given is used for parse errors and for the reader's messages alike.
    std::unique_ptr<XmlDocument> doc = XmlDocument::LoadString(text, nameForErrors);
    ReadProjectTag(*doc, project, nameForErrors);
}

void ReadProjectFile(TwfProject* project, const std::string& fileName) {
    // The document is loaded under kProjectFileBound.
    std::unique_ptr<XmlDocument> doc = XmlDocument::LoadFile(fileName, kProjectFileBound);
    ReadProjectTag(*doc, project, fileName);
}
