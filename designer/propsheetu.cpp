#include "propsheetu.h"

#include <QPlainTextEdit>

#include "FormSupport.h"
#include "FrameWinClasses.h"
#include "Guarded.h"
#include "QtListBox.h"
#include "QtPropertyGrid.h"
#include "chklstu.h"
#include "fileslistu.h"
#include "procsu.h"
#include "selectmenuu.h"
#include "specsu.h"
#include "strlstu.h"
#include "tabsmanagementu.h"

Tpropf* propf = nullptr;

namespace {


// The single selected control, or null.
Tcomp* SingleSelected() {
    TwfProject* p = CurrentProject();
    return p && p->Selection.Count() == 1 ? p->Selection.Get(0) : nullptr;
}

// The control the rows were filled for, or null: an edit belongs to it even
// when another control has been selected since.
Tcomp* RowsControl(const IPropertyGrid* grid) {
    TwfProject* p = CurrentProject();
    return p && !grid->Subject.empty() ? p->FindComp(grid->Subject) : nullptr;
}

// What the sheet can change of a control: its rows as they read now and
// its variables' values (the list rows read as their markers).
std::vector<std::string> StateOf(const Tcomp& c, const TwfProject* p) {
    std::vector<std::string> state;
    for (const TPropertyRow& row : PropertyRowsOf(c, p)) state.push_back(row.Read(c));
    const TvariablesList& vars = c.Vars;
    for (int32_t i = 0; i < vars.Count(); ++i) state.push_back(vars.Get(i)->Value);
    return state;
}

// A change the sheet makes to the control: one bounds action for undo,
// holding the bounds from before it, when it changed anything at all; an
// edit that changed nothing leaves the undo list as it was.
template <class Write>
void Edit(Tcomp* c, Write&& write) {
    TwfProject* p = CurrentProject();
    if (!p) return;
    const std::vector<std::string> before = StateOf(*c, p);
    const int left = c->Left, top = c->Top, width = c->Width, height = c->Height;
    write();
    if (StateOf(*c, p) != before) p->Undo->AddBounds(c, left, top, width, height);
}

// A list variable takes the text its editor gives.
void SetList(Tcomp* c, int32_t var, const std::string& text) {
    Edit(c, [&] {
        if (static_cast<const TvariablesList&>(c->Vars).Get(var)->Value != text) c->Vars.Get(var)->Value = text;
    });
}

}  // namespace

Tpropf::Tpropf(QWidget* parent) : QWidget(parent) {
    SetUpForm(this, "Properties", true);
    properties = FillForm(this, new TQtPropertyGrid(this), "properties");
    connect(properties, &TQtPropertyGrid::ButtonClicked, this, GuardedSlot(this, &Tpropf::propertiesButtonClick));
    connect(properties, &TQtPropertyGrid::EditingDone, this, GuardedSlot(this, &Tpropf::propertiesEditingDone));
    resize(properties->WholeWidth(), 420);
    // Each tool window has a place of its own, left or right of the editor.
    move(20, 191);
}

// A cell editor still open ends as the window goes: its edit must not reach
// a sheet that is being taken apart.
Tpropf::~Tpropf() { disconnect(properties, nullptr, this, nullptr); }

void Tpropf::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Guarded([this] { FormShow(); });
}

void Tpropf::FormShow() {
    if (Tenviroment* env = CurrentEnvironment(); env && env->Props == properties) {
        env->RefreshProperties();
        return;
    }
    properties->Clear();
    properties->Subject.clear();
    properties->SetCurrentRow(0);
}

void Tpropf::propertiesButtonClick(int row) {
    TwfProject* p = CurrentProject();
    Tcomp* shown = RowsControl(properties);
    if (!p || !shown) return;
    const std::vector<TPropertyRow> rows = PropertyRowsOf(*shown, p);
    if (row < 0 || row >= static_cast<int>(rows.size()) || properties->Key(row) != rows[row].Key(*shown)) return;
    const TPropertyRow& r = rows[row];
    // The viewers of the definition and the choosers of user variables
    // serve the single selected control only.
    Tcomp* c = SingleSelected() == shown ? shown : nullptr;
    const Tcntrl* d = c ? p->FindDefinition(c->TypeName) : nullptr;
    if (r.Var() < 0) {
        const std::string key = r.Key(*shown);
        if (key == rowkey::kSpecs) {
            if (!d || !specsf) return;
            specsf->memo->clear();
            specsf->memo->setPlainText(QString::fromStdString(d->Description));
            RunModal(*specsf);
        } else if (key == rowkey::kTabs) {
            if (tabsmanf) tabsmanf->ShowFor(shown);
        } else if (key == rowkey::kFuncs) {
            if (!d || !procsf) return;
            procsf->proclist->Clear();
            for (int32_t i = 0; i < d->ExtraProcs.Count(); ++i) procsf->proclist->Add(d->ExtraProcs.Get(i)->Header);
            ShowForm(procsf);
        } else if (key == rowkey::kPopMenu) {
            if (!selectmenuf || !selectmenuf->Execute()) return;
            properties->SetValue(row, selectmenuf->MenuName);
            Edit(shown, [&] { UpdateControl(shown, row); });
        }
        return;
    }
    if (!c) return;
    const Tvariable& v = *static_cast<const TvariablesList&>(c->Vars).Get(r.Var());
    switch (v.Kind) {
    case kVarCheckList: {
        if (!chklist) return;
        chklist->Execute(v.Choices ? *v.Choices : TStringList(), v.Value);
        if (chklist->CheckedText.empty()) return;
        properties->SetValue(row, chklist->Value());
        Edit(c, [&] { UpdateControl(c, row); });
        break;
    }
    case kVarFileList:
        if (!filelistf) return;
        filelistf->Execute(v.Value);
        SetList(c, r.Var(), filelistf->ListText);
        break;
    case kVarStringList:
        if (!strlistf) return;
        strlistf->Execute(v.Value);
        SetList(c, r.Var(), strlistf->ListText);
        break;
    default: break;
    }
}

void Tpropf::propertiesEditingDone(int row) {
    Tcomp* c = RowsControl(properties);
    if (!c) return;
    Edit(c, [&] { UpdateControl(c, row); });
}

void Tpropf::UpdateControl(Tcomp* c, int row) {
    TwfProject* p = CurrentProject();
    if (!c || !p) return;
    const std::vector<TPropertyRow> rows = PropertyRowsOf(*c, p);
    // Rows filled for another control, or the row gone: nothing to write.
    if (row < 0 || row >= static_cast<int>(rows.size()) || properties->Key(row) != rows[row].Key(*c)) return;
    const TPropertyRow& r = rows[row];
    const std::string text = properties->Value(row);
    std::string message;
    TRowWrite result = TRowWrite::Done;
    // A value the project file cannot hold is refused as it is typed.
    if (!r.ReadOnly(*c) && SavableText("The value of " + properties->Key(row), text))
        result = r.Write(*c, text, message);
    if (!message.empty()) ShowMessage(message);
    if (result == TRowWrite::Done) {
        std::string now = r.Read(*c);
        properties->SetValue(row, now);
        if (row < static_cast<int>(properties->Shown.size())) properties->Shown[row] = std::move(now);
    }
    // The write may change what other rows show (the layout flags, a name).
    if (Tenviroment* env = CurrentEnvironment(); env && env->Props == properties) env->SyncProperties();
}
