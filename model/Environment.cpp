// The environment: owns the project and keeps the frames tree in step with
// the frames and controls.
#include <algorithm>

#include "FrameWinClasses.h"
#include "PropertyRows.h"

Tenviroment* enviroment = nullptr;

Tenviroment* CurrentEnvironment() { return enviroment; }

TwfProject* CurrentProject() { return enviroment ? enviroment->Project : nullptr; }

Tenviroment* EnvironmentOf(const TwfProject* project) {
    if (!project) return nullptr;
    if (project->Env) return project->Env;
    return enviroment && enviroment->Project == project ? enviroment : nullptr;
}

namespace {

// Names are unique in the project, so a control not on the current frame
// can only be the one of that name on another frame.
Tcomp* FindControl(const TwfProject* p, const std::string& name) { return p ? p->FindComp(name) : nullptr; }

// The descendants are walked as objects, not looked up by name again, so a
// damaged project that uses a name twice cannot send the walk in circles.
void AddNodes(ITreeView* tree, const std::string& parentText, const std::string& text, const Tcomp* c) {
    TTreeNode* parent = tree->FindNode(parentText);
    if (!parent) return;
    if (!tree->FindNode(text)) tree->AddNode(parent, text, kImageControl);
    if (!c) return;
    for (const Tcomp* child : c->Children.Items()) AddNodes(tree, text, child->Name, child);
}

}  // namespace

Tenviroment::Tenviroment(const TViews& views)
    : Tree(views.Tree), Props(views.Props), ProcList(views.ProcList), Windows(views.Windows) {
    Project = new TwfProject(this);
}

Tenviroment::~Tenviroment() {
    delete Project;
    Project = nullptr;
    if (enviroment == this) enviroment = nullptr;
}

void Tenviroment::NewFrame(const std::string& name) {
    TwFrames* frames = Project->Frames;
    if (frames->AddFrame(name, Project) != 0) {
        ShowMessage(Project->RefusalText(name, TNameKind::Frame, "", "Malformed frame name . The frame will not be create"));
        return;
    }
    TWinFrame* f = frames->Current;
    if (!f) return;
    if (frames->Count() == 1) {
        f->IsMain = true;
        Project->MainFrame = f;
    }
    AddTreeNode2("", f->Name);
    if (f->IsMain) MarkMainFrame();
}

void Tenviroment::CloneCurrentFrame() {
    TWinFrame* source = Project->Frames->Current;
    if (!source) return;
    const int32_t before = Project->Frames->Count();
    NewFrame("");
    TWinFrame* copy = Project->Frames->Current;
    if (Project->Frames->Count() == before || !copy || copy == source) return;
    copy->CopyFrom(source, Project);
}

void Tenviroment::DeleteFrame(const std::string& nameArg) {
    const std::string name = nameArg;  // the argument may be the doomed frame's own name
    TwFrames* frames = Project->Frames;
    TWinFrame* f = frames->FindFrame(name);
    TTreeNode* node = Tree ? Tree->FindNode(f ? f->Name : name) : nullptr;
    if (f) {
        for (Tcomp* c : f->Comps.Items()) Project->ForgetComp(c);
        if (Project->MainFrame == f) Project->MainFrame = nullptr;
    }
    frames->DeleteFrame(name, Project);
    if (node) Tree->DeleteNode(node);

    TWinFrame* next = nullptr;
    if (Tree) {
        TTreeNode* first = Tree->FirstNode();
        if (!first) {
            frames->Current = nullptr;
            return;
        }
        next = frames->FindFrame(Tree->NodeText(first));
    }
    // Never leave a freed frame current.
    if (!next) next = frames->GetFrame(0);
    frames->Current = next;
    if (next) next->BringToFront();
}

void Tenviroment::AddTreeNode(const std::string& parentName, const std::string& name) {
    if (!Tree) return;
    AddNodes(Tree, parentName, name, FindControl(Project, name));
}

void Tenviroment::AddTreeNode2(const std::string& parentText, const std::string& text) {
    if (!Tree) return;
    TTreeNode* parent = parentText.empty() ? nullptr : Tree->FindNode(parentText);
    if (parent)
        Tree->AddNode(parent, text, kImageControl);
    else
        Tree->AddNode(nullptr, text, kImageFrame);
}

void Tenviroment::MarkMainFrame() {
    if (!Tree) return;
    for (int i = 0, n = Tree->ChildCount(nullptr); i < n; ++i) {
        TTreeNode* node = Tree->Child(nullptr, i);
        const TWinFrame* f = Project->Frames->FindFrame(Tree->NodeText(node));
        const int image = f && f->IsMain ? kImageMainFrame : kImageFrame;
        Tree->SetImages(node, image, image);
    }
}

void Tenviroment::DeleteControl(const std::string& name) { DeleteControlOf(Project->Frames->Current, name); }

void Tenviroment::DeleteControlOf(TWinFrame* f, const std::string& nameArg) {
    const std::string name = nameArg;  // the argument may be the doomed control's own name
    if (!f || !Project->Frames->List.Contains(f)) return;
    Tcomp* c = f->Comps.FindDeep(name);
    // The node carries the control's own spelling of its name.
    TTreeNode* node = Tree ? Tree->FindNode(c ? c->Name : name) : nullptr;
    if (c && Project->Undo) Project->Undo->Add(c, kUndoDelete);
    const bool deleted = f->DeleteControl(name, Project) == 0;
    if (node && deleted) Tree->DeleteNode(node);
}

void Tenviroment::RebuildTreeNodes(const Tcomp* control) {
    if (!Tree || !control) return;
    TTreeNode* node = Tree->FindNode(control->Name);
    if (!node) return;
    while (Tree->ChildCount(node) > 0) Tree->DeleteNode(Tree->Child(node, Tree->ChildCount(node) - 1));
    for (const Tcomp* child : control->Children.Items()) AddNodes(Tree, control->Name, child->Name, child);
}

void Tenviroment::SelectComp(Tcomp* control) {
    if (!control) return;
    control->DeselectDescendants();
    TWinFrame* f = Project->Frames->Current ? Project->Frames->Current : control->Frame;
    if (!f) return;
    const std::string parentName = control->ParentName;
    for (Tcomp* c : f->Comps.Items()) c->DeselectOutside(parentName);
}

void CollectCompNames(TStringList& names, const std::string& typeFilter, const Tcomp* control) {
    if (!control) return;
    if (SameName(control->TypeName, typeFilter) || SameName(typeFilter, "*")) names.push_back(control->Name);
    for (const Tcomp* child : control->Children.Items()) CollectCompNames(names, typeFilter, child);
}

namespace {

// The names a CNTRLIST offers: every control of every frame of that type
// ("*" for any), then "NULL".
TStringList ControlChoices(const TwfProject* p, const std::string& typeFilter) {
    TStringList names;
    for (int32_t i = 0; i < p->Frames->Count(); ++i)
        for (const Tcomp* c : p->Frames->GetFrame(i)->Comps.Items()) CollectCompNames(names, typeFilter, c);
    names.push_back("NULL");
    return names;
}

}  // namespace

void Tenviroment::ShowProperties(Tcomp* c) {
    IPropertyGrid* g = Props;
    if (g) {
        g->Clear();
        g->SetCurrentRow(0);
        g->Subject = c ? c->Name : std::string();
        g->Shown.clear();
    }
    if (!c) return;

    if (g) {
        g->SetFixedCols(1);
        // Several CNTRLISTs with one filter gather the names once.
        std::vector<std::pair<std::string, TStringList>> gathered;
        auto choices = [&](const Tvariable& v) -> TStringList {
            switch (v.Kind) {
            case kVarValueList: return v.Choices ? *v.Choices : TStringList();
            case kVarBoolList: return {"true", "false"};
            case kVarCntrList: {
                auto it = std::find_if(gathered.begin(), gathered.end(),
                                       [&](const auto& e) { return e.first == v.CValues; });
                if (it == gathered.end()) {
                    gathered.emplace_back(v.CValues, ControlChoices(Project, v.CValues));
                    it = gathered.end() - 1;
                }
                return it->second;
            }
            default: return {};
            }
        };
        // Each row's editor is set on the row just appended, so a user
        // variable that bears the key of a fixed row gets its own editor.
        const TvariablesList& vars = c->Vars;
        for (const TPropertyRow& row : PropertyRowsOf(*c, Project)) {
            const std::string value = row.Read(*c);
            const int r = g->AppendRow(row.Key(*c), value);
            g->Shown.push_back(value);
            TRowEditor editor = row.Editor();
            if (editor == TRowEditor::PickList) {
                // A pick list is offered only when it has items.
                const TStringList items = choices(*vars.Get(row.Var()));
                g->SetPickList(r, items);
                if (items.empty()) editor = TRowEditor::Plain;
            }
            if (editor != TRowEditor::Plain) g->SetEditor(r, editor);
            if (row.ReadOnly(*c)) g->SetReadOnly(r, true);
        }
    }

    const Tcntrl* d = Project->FindDefinition(c->TypeName);
    if (!d || !ProcList) return;
    ProcList->Clear();
    for (int32_t i = 0; i < d->ExtraProcs.Count(); ++i) ProcList->Add(d->ExtraProcs.Get(i)->Header);
}

void Tenviroment::SyncProperties() {
    IPropertyGrid* g = Props;
    if (!g || g->Subject.empty()) return;
    Tcomp* c = Project->FindComp(g->Subject);
    if (!c) {
        RefreshProperties();
        return;
    }
    const std::vector<TPropertyRow> rows = PropertyRowsOf(*c, Project);
    bool same = static_cast<int>(rows.size()) == g->RowCount() && g->Shown.size() == rows.size();
    for (size_t i = 0; same && i < rows.size(); ++i) same = g->Key(static_cast<int>(i)) == rows[i].Key(*c);
    if (!same) {
        ShowProperties(c);
        return;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        std::string value = rows[i].Read(*c);
        if (value == g->Shown[i]) continue;
        // An editor open on the row shows it too, unless the user has typed.
        g->SetValue(static_cast<int>(i), value);
        g->Shown[i] = std::move(value);
    }
}

void Tenviroment::RefreshProperties() {
    ShowProperties(Project->Selection.Count() == 1 ? Project->Selection.Get(0) : nullptr);
}
