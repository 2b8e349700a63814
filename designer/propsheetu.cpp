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

const char* const kBoundsRows[] = {"Top", "Left", "Width", "Height"};

TwfProject* Project() { return enviroment ? enviroment->Project : nullptr; }

// The single selected control, or null.
Tcomp* SingleSelected() {
    TwfProject* p = Project();
    return p && p->Selection.Count() == 1 ? p->Selection.Get(0) : nullptr;
}

// What the control holds for a row's key, as the sheet shows it.
std::string ShownValue(const Tcomp* c, const std::string& key) {
    if (SameText(key, "Name")) return c->Name;
    if (SameText(key, "Top")) return std::to_string(c->Top);
    if (SameText(key, "Left")) return std::to_string(c->Left);
    if (SameText(key, "Width")) return std::to_string(c->Width);
    if (SameText(key, "Height")) return std::to_string(c->Height);
    if (SameText(key, "PopMenu")) return c->PopupName;
    if (SameText(key, "ToolTip") && c->HasToolTip) return c->ToolTip;
    if (SameText(key, "Caption") && SameName(c->TypeName, "TAB")) return c->Caption;
    if (const Tvariable* v = static_cast<const TvariablesList&>(c->Vars).FindByName(key)) return v->Value;
    return std::string();
}

}  // namespace

Tpropf::Tpropf(QWidget* parent) : QWidget(parent) {
    SetUpForm(this, "Properties", true);
    properties = FillForm(this, new TQtPropertyGrid(this), "properties");
    connect(properties, &TQtPropertyGrid::ButtonClicked, this,
            [this](int row) { Guarded([&] { propertiesButtonClick(row); }); });
    connect(properties, &TQtPropertyGrid::EditingDone, this, [this](int) { Guarded([&] { propertiesEditingDone(); }); });
    resize(320, 420);
}

void Tpropf::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Guarded([this] { FormShow(); });
}

void Tpropf::FormShow() {
    if (enviroment && enviroment->Props == properties) {
        enviroment->RefreshProperties();
        return;
    }
    properties->Clear();
    properties->Subject.clear();
    properties->SetCurrentRow(0);
}

void Tpropf::propertiesButtonClick(int row) {
    TwfProject* p = Project();
    if (!p) return;
    const std::string value = properties->Value(row);
    const std::string key = properties->Key(row);
    Tcomp* c = SingleSelected();
    if (value == "<SPECS>") {
        const Tcntrl* d = c ? p->FindDefinition(c->TypeName) : nullptr;
        if (!d || !specsf) return;
        specsf->memo->clear();
        specsf->memo->setPlainText(QString::fromStdString(d->Description));
        RunModal(*specsf);
    } else if (value == "<TABS>") {
        if (tabsmanf) tabsmanf->ShowFor(c);
    } else if (value == "<FUNC>") {
        const Tcntrl* d = c ? p->FindDefinition(c->TypeName) : nullptr;
        if (!d || !procsf) return;
        procsf->proclist->Clear();
        for (int32_t i = 0; i < d->ExtraProcs.Count(); ++i) procsf->proclist->Add(d->ExtraProcs.Get(i)->Header);
        procsf->show();
    } else if (key == "PopMenu") {
        if (selectmenuf && selectmenuf->Execute()) properties->SetValue(row, selectmenuf->MenuName);
    } else {
        if (!c) return;
        const Tvariable* v = static_cast<const TvariablesList&>(c->Vars).FindByName(key);
        if (!v) return;
        switch (v->Kind) {
        case kVarCheckList: {
            if (!chklist) return;
            chklist->Execute(v->Choices ? *v->Choices : TStringList(), v->Value);
            std::string text = chklist->CheckedText;
            if (text.empty()) return;
            if (text[0] == '|') text.erase(0, 1);
            properties->SetValue(row, text);
            break;
        }
        case kVarFileList:
            if (!filelistf) return;
            filelistf->Execute(v->Value);
            c->Vars.FindByName(key)->Value = filelistf->ListText;
            break;
        case kVarStringList:
            if (!strlistf) return;
            strlistf->Execute(v->Value);
            c->Vars.FindByName(key)->Value = strlistf->ListText;
            break;
        default: break;
        }
    }
}

void Tpropf::propertiesEditingDone() {
    TwfProject* p = Project();
    // The rows may have been filled for a control that is no longer the
    // selected one: the edit belongs to the rows' control.
    Tcomp* c = p && !properties->Subject.empty() ? p->FindComp(properties->Subject) : nullptr;
    if (!c) return;
    p->Undo->Add(c, kUndoBounds);
    // A value the project file cannot hold is refused as it is typed.
    for (int row = 0; row < properties->RowCount(); ++row) {
        if (properties->ReadOnly(row)) continue;
        const std::string key = properties->Key(row);
        if (!SavableText("The value of " + key, properties->Value(row))) properties->SetValue(row, ShownValue(c, key));
    }
    UpdateControl(c);
}

void Tpropf::UpdateControl(Tcomp* c) {
    if (!c) return;
    IPropertyGrid* g = properties;
    int bounds[4] = {0, 0, 0, 0};
    TNumberCheck parsed = TNumberCheck::Ok;
    std::string refusedRow;
    for (int i = 0; i < 4 && parsed == TNumberCheck::Ok; ++i) {
        parsed = ParseCoordinate(g->ValueOf(kBoundsRows[i]), bounds[i]);
        if (parsed != TNumberCheck::Ok) refusedRow = kBoundsRows[i];
    }
    if (parsed == TNumberCheck::NotANumber) {
        ShowMessage(kConversionMessage);
    } else if (parsed == TNumberCheck::OutOfRange) {
        ShowMessage(OutOfRangeMessage(refusedRow));
    } else {
        const auto [top, left, width, height] = bounds;
        c->SetBounds(left, top, width, height);
        g->SetValueOf("Top", std::to_string(c->Top));
        g->SetValueOf("Left", std::to_string(c->Left));
        g->SetValueOf("Width", std::to_string(c->Width));
        g->SetValueOf("Height", std::to_string(c->Height));
        const std::string popup = g->ValueOf("PopMenu");
        c->PopupName = PopupNameExists(popup) ? popup : std::string();
        if (c->HasToolTip) c->ToolTip = g->ValueOf("ToolTip");
        if (SameName(c->TypeName, "TAB")) c->SetCaption(g->ValueOf("Caption"));
        if (SameName(c->TypeName, "TABCONTROL")) g->SetValueOf("Tabs", "<TABS>");
        TWinFrame* current = Project() ? Project()->Frames->Current : nullptr;
        if (!current || !SameName(g->ValueOf("Parent"), current->Name)) g->SetValueOf("Parent", c->ParentName);
    }

    // Records shared with the definition are copied only when they change.
    const TvariablesList& vars = c->Vars;
    for (int32_t i = 0; i < vars.Count(); ++i) {
        const Tvariable* v = vars.Get(i);
        switch (v->Kind) {
        case kVarString:
        case kVarCheckList:
        case kVarValueList:
        case kVarBoolList:
        case kVarCntrList:
            if (std::string text = g->ValueOf(v->Name); text != v->Value) c->Vars.Get(i)->Value = std::move(text);
            break;
        default: break;  // the list editors write their variables themselves
        }
    }

    const std::string name = g->ValueOf("Name");
    if (SameName(name, c->Name)) return;
    TwfProject* p = c->Project ? c->Project : Project();
    // RenameComp keeps the sheet on the renamed control.
    if (!p || p->RenameComp(c, name) != 0) {
        ShowMessage("Name :" + name + " already exists or its invalid.");
        g->SetValueOf("Name", c->Name);
    }
}
