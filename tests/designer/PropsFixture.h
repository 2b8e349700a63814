// The property sheet, the value editors, the frames tree and Frame
// Properties as the designer makes them, over a project on the shipped
// control library. Modal windows are answered by a runner the test sets.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QToolButton>
#include <functional>
#include <memory>
#include <vector>

#include "CodeManagerNew.h"
#include "ControlLibrary.h"
#include "FormSupport.h"
#include "FrameWinClasses.h"
#include "MemoryViews.h"
#include "ProjectBuilder.h"
#include "Seams.h"
#include "QtListBox.h"
#include "QtPropertyGrid.h"
#include "QtTreeView.h"
#include "WidgetTest.h"
#include "chklstu.h"
#include "fileslistu.h"
#include "framelistviewu.h"
#include "framepropu.h"
#include "iconsu.h"
#include "mmainudu.h"
#include "procsu.h"
#include "propsheetu.h"
#include "selectmenuu.h"
#include "specsu.h"
#include "strlstu.h"
#include "tabsmanagementu.h"

// Types into the Properties window's grid as a user does: a click on a
// value cell, keys into its editor, Return.
class SheetDriver {
protected:
    virtual ~SheetDriver() = default;
    virtual TQtPropertyGrid* SheetGrid() const = 0;

    int Row(const std::string& key) const {
        const int row = SheetGrid()->FindRow(key);
        EXPECT_GE(row, 0) << key;
        return row;
    }
    // Clicks the value cell of the row; answers the editor that opens.
    QWidget* OpenEditor(const std::string& key) {
        TQtPropertyGrid* grid = SheetGrid();
        const int row = Row(key);
        // From another cell, so the click makes the value cell current.
        grid->setCurrentCell(row, 0);
        grid->scrollToItem(grid->item(row, 1));
        const QRect cell = grid->visualItemRect(grid->item(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QCoreApplication::processEvents();
        return grid->indexWidget(grid->model()->index(row, 1));
    }
    QLineEdit* LineEditOf(QWidget* editor) {
        if (auto* e = qobject_cast<QLineEdit*>(editor)) return e;
        return editor ? editor->findChild<QLineEdit*>() : nullptr;
    }
    // Types text over the row's value and ends the edit with Return.
    void Type(const std::string& key, const std::string& text) {
        QLineEdit* e = LineEditOf(OpenEditor(key));
        ASSERT_NE(e, nullptr) << key;
        e->selectAll();
        if (text.empty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            QTest::keyClicks(e, QString::fromStdString(text));
        QTest::keyClick(e, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Clicks the row's ellipsis button, then (unless told not to) ends the
    // edit.
    void ClickEllipsis(const std::string& key, bool endEdit = true) {
        QWidget* editor = OpenEditor(key);
        ASSERT_NE(editor, nullptr) << key;
        auto* button = editor->findChild<QToolButton*>("ellipsis");
        ASSERT_NE(button, nullptr) << key;
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
        if (!endEdit) return;
        TQtPropertyGrid* grid = SheetGrid();
        if (QLineEdit* e = LineEditOf(grid->indexWidget(grid->model()->index(Row(key), 1)))) {
            QTest::keyClick(e, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
    }
    std::string Cell(const std::string& key) const { return SheetGrid()->ValueOf(key); }
};

class PropsTest : public ::testing::Test, public SheetDriver {
protected:
    void SetUp() override {
        propf = new Tpropf;
        chklist = new Tchklist;
        strlistf = new Tstrlistf;
        filelistf = new Tfilelistf;
        selectmenuf = new Tselectmenuf;
        specsf = new Tspecsf;
        procsf = new Tprocsf;
        tabsmanf = new Ttabsmanf;
        framelistv = new Tframelistv;
        framepropf = new Tframepropf;
        mmainud = new Tmmainud;
        iconsf = new Ticonsf;
        env = MakeEnvironment();
        p = env->Project;
        env->NewFrame("");
        frame = p->Frames->Current;
        Tenviroment::Seams().SetModalRunner(&runner);
    }
    void TearDown() override {
        Tenviroment::Seams().SetModalRunner(nullptr);
        env.reset();
        Free(iconsf);
        Free(mmainud);
        Free(framepropf);
        Free(framelistv);
        Free(tabsmanf);
        Free(procsf);
        Free(specsf);
        Free(selectmenuf);
        Free(filelistf);
        Free(strlistf);
        Free(chklist);
        Free(propf);
    }
    template <class Form>
    static void Free(Form*& form) {
        delete form;
        form = nullptr;
    }

    // An environment on the designer's views and the shipped library, made
    // the global one.
    std::unique_ptr<Tenviroment> MakeEnvironment() {
        TViews views;
        views.Tree = framelistv->framelv;
        views.Props = propf->properties;
        views.ProcList = procsf->proclist;
        views.Windows = &windows;
        auto made = std::make_unique<Tenviroment>(views);
        enviroment = made.get();
        LoadControlLibrary((SourceDir() / "controls").string(), made->Project, nullptr);
        return made;
    }

    Tcomp* Place(const std::string& type, const std::string& parent = "") {
        Tcomp* c = p->Frames->Current->AddControl("", type, parent, p);
        EXPECT_NE(c, nullptr) << type;
        if (c) env->AddTreeNode(parent.empty() ? p->Frames->Current->Name : parent, c->Name);
        return c;
    }
    // The control made the single selection, its rows in the sheet.
    void Select(Tcomp* c) {
        for (Tcomp* s : p->Selection.Items()) s->Selected = false;
        p->Selection.Clear();
        c->Selected = true;
        p->Selection.Add(c);
        env->ShowProperties(c);
    }

    TQtPropertyGrid* Grid() const { return propf->properties; }
    TQtPropertyGrid* SheetGrid() const override { return Grid(); }
    void ShowSheet() {
        propf->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(propf));
    }
    static std::string Var(const Tcomp* c, const std::string& name) {
        const Tvariable* v = static_cast<const TvariablesList&>(c->Vars).FindByName(name);
        return v ? v->Value : "<none>";
    }
    // The frames header and code as the generator writes them.
    std::string Generated() {
        TCodeProject gen(p);
        gen.Generate();
        return JoinLines(Output().Header) + JoinLines(Output().Code);
    }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
    // Checks or unchecks the check-list entries whose texts are listed.
    static void CheckOnly(const TStringList& texts) {
        for (int i = 0; i < chklist->lb->count(); ++i) {
            QListWidgetItem* item = chklist->lb->item(i);
            const bool on = std::find(texts.begin(), texts.end(), item->text().toStdString()) != texts.end();
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
    }

    RecordingPrompter prompter;
    ScriptedChooser chooser;
    MemoryWindowFactory windows;
    std::unique_ptr<Tenviroment> env;
    TwfProject* p = nullptr;
    TWinFrame* frame = nullptr;
    // How the next modal windows answer (default: closed with Cancel), and
    // which ran.
    std::function<int(QDialog&)> answer;
    std::vector<QDialog*> ran;

private:
    struct Runner : IModalRunner {
        explicit Runner(PropsTest& test) : test(test) {}
        int Run(QDialog& dialog) override {
            test.ran.push_back(&dialog);
            return test.answer ? test.answer(dialog) : int(QDialog::Rejected);
        }
        PropsTest& test;
    } runner{*this};
};

// "Frame0[2](Panel0[1](Button0[1]),Button1[1])": a tree view's texts and
// images.
inline std::string Outline(ITreeView* tree, TTreeNode* parent = nullptr) {
    std::string out;
    for (int i = 0; i < tree->ChildCount(parent); ++i) {
        TTreeNode* node = tree->Child(parent, i);
        if (i) out += ",";
        out += tree->NodeText(node) + "[" + std::to_string(tree->ImageIndex(node)) + "]";
        if (tree->ChildCount(node)) out += "(" + Outline(tree, node) + ")";
    }
    return out;
}
