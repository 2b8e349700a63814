// The "Properties" window through its real grid: typed rows reaching the
// control, the saved file and the generated code; the refusals; the
// ellipsis buttons and the value editors they open.
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "DesignerFixture.h"
#include "ProjectReader.h"
#include "ProjectWriter.h"
#include "PropsFixture.h"
#include "QtDesignWindow.h"
#include "QtListBox.h"
#include "mainu.h"

namespace {

const char* const kConversion = "Error converting value from string to number.";

class SheetTest : public PropsTest {
protected:
    void SetUp() override {
        PropsTest::SetUp();
        ShowSheet();
    }
    // Definitions the shipped library lacks, made in both projects.
    virtual void AddTypes(TwfProject*) {}
    // The control of that name read back from a saved copy of the project.
    Tcomp* Reopened(const std::string& control) {
        TempDir dir;
        const std::string file = (dir.path() / "p.wfpr").string();
        WriteProjectFile(p, file);
        reopened = std::make_unique<Tenviroment>();
        LoadControlLibrary((SourceDir() / "controls").string(), reopened->Project, nullptr);
        AddTypes(reopened->Project);
        ReadProjectFile(reopened->Project, file);
        return reopened->Project->FindComp(control);
    }
    // The design window's handlers, as the window calls them.
    IDesignWindow* Window() const { return frame->Form.get(); }
    void Key(int key, TShiftState shift = 0) const { TCHClass::FrameKeyDown(Window(), key, shift); }
    void Drag(int fromX, int fromY, int toX, int toY) const {
        TCHClass::FrameMouseDown(Window(), TMouseButton::Left, 0, fromX, fromY);
        TCHClass::FrameMouseMove(Window(), kShiftLeft, toX, toY);
        TCHClass::FrameMouseUp(Window(), TMouseButton::Left, 0, toX, toY);
    }
    // The main window's repaint tick after an event.
    void Tick() const {
        NoteModelChange();
        p->RedrawFrames();
    }
    std::unique_ptr<Tenviroment> reopened;
};

// The rows still show the control as it was before a change made outside
// the sheet; an edit of another row writes that row only.
TEST_F(SheetTest, AnEditWritesOnlyItsOwnRow) {
    struct Case {
        const char* what;
        std::function<void(Tcomp*)> change;
        int left, top;
    } cases[] = {
        {"a move undone with Ctrl+Z",
         [this](Tcomp* b) {
             Drag(b->Left + 5, b->Top + 5, b->Left + 45, b->Top + 35);
             ASSERT_EQ(Cell("Left"), std::to_string(b->Left));  // the release showed the move
             Key(kKeyZ, kShiftCtrl);
         },
         10, 12},
        {"five arrow presses",
         [this](Tcomp*) {
             for (int i = 0; i < 5; ++i) Key(kKeyRight);
         },
         15, 12},
    };
    for (const Case& c : cases) {
        Tcomp* b = Place("Button");
        b->SetBounds(10, 12, 75, 25);
        Select(b);
        c.change(b);
        ASSERT_EQ(b->Left, c.left) << c.what;
        Type("Caption", "OK");
        EXPECT_EQ(Var(b, "Caption"), "OK") << c.what;
        EXPECT_EQ(b->Left, c.left) << c.what;
        EXPECT_EQ(b->Top, c.top) << c.what;
        EXPECT_EQ(Cell("Left"), std::to_string(c.left)) << c.what;
        env->DeleteControl(b->Name);
    }
}

TEST_F(SheetTest, TheTickShowsTheControlAndKeepsWhatIsBeingTypedOrWasRefused) {
    Tcomp* b = Place("Button");
    b->SetBounds(10, 12, 75, 25);
    Select(b);
    Key(kKeyRight);
    Tick();
    EXPECT_EQ(Cell("Left"), "11");

    // A refused width stays as typed until the control's width changes.
    Type("Width", "wide");
    ASSERT_EQ(prompter.messages.size(), 1u);
    Tick();
    EXPECT_EQ(Cell("Width"), "wide");
    b->SetBounds(11, 12, 80, 25);
    Tick();
    EXPECT_EQ(Cell("Width"), "80");

    // A row being typed into keeps the typing while the control moves.
    QLineEdit* e = LineEditOf(OpenEditor("Top"));
    ASSERT_NE(e, nullptr);
    e->selectAll();
    QTest::keyClicks(e, "40");
    b->SetBounds(11, 30, 80, 25);
    Tick();
    EXPECT_EQ(e->text(), "40");
    QTest::keyClick(e, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(b->Top, 40);
    EXPECT_EQ(Cell("Top"), "40");

    // A control gone from the project empties the sheet.
    p->Selection.Clear();
    env->DeleteControl(b->Name);
    Tick();
    EXPECT_EQ(Grid()->RowCount(), 0);
}

TEST_F(SheetTest, ACaptionTypedReachesTheControlAndTheGeneratedCode) {
    Tcomp* b = Place("Button");
    Select(b);
    const int undo = p->Undo->Count();
    Type("Caption", "OK");
    EXPECT_EQ(Var(b, "Caption"), "OK");
    EXPECT_EQ(p->Undo->Count(), undo + 1);
    EXPECT_TRUE(Has(Generated(), "L\"OK\", // Button text"));
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(SheetTest, BoundsTypedGoThroughTheControlsLayoutAndComeBack) {
    Tcomp* b = Place("Button");
    Select(b);
    Type("Left", "40");
    Type("Width", " 120");
    EXPECT_EQ(b->Left, 40);
    EXPECT_EQ(b->Width, 120);
    EXPECT_EQ(Cell("Width"), "120");
    uAction* last = p->Undo->Get(0);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Kind, kUndoBounds);
    EXPECT_EQ(last->Width, 75);  // recorded before the edit applied
}

TEST_F(SheetTest, ABoundThatIsNoNumberShowsTheMessageKeepsTheControlAndRecordsNoUndo) {
    Tcomp* b = Place("Button");
    Select(b);
    const int width = b->Width, undo = p->Undo->Count();
    struct Case {
        const char* typed;
        std::string message;
    } cases[] = {{"abc", kConversion},
                 {"", kConversion},
                 {"12x", kConversion},
                 {"5000000", "Width must lie between -1000000 and 1000000."},
                 {"99999999999999999999", "Width must lie between -1000000 and 1000000."}};
    for (const Case& c : cases) {
        prompter.messages.clear();
        Type("Width", c.typed);
        ASSERT_EQ(prompter.messages.size(), 1u) << c.typed;
        EXPECT_EQ(prompter.messages[0], c.message) << c.typed;
        EXPECT_EQ(b->Width, width);
        EXPECT_EQ(Cell("Width"), c.typed);  // not written back
        EXPECT_EQ(p->Undo->Count(), undo) << c.typed;
    }
    // The user variables and the name are still applied.
    Type("Caption", "Go");
    EXPECT_EQ(Var(b, "Caption"), "Go");
}

// Typed, but the control stays as it was: no undo step, which an Undo
// would take back without a visible change.
TEST_F(SheetTest, AnEditThatChangesNothingAddsNoUndoStep) {
    Tcomp* b = Place("Button");
    Select(b);
    const struct {
        const char* key;
        const char* typed;
    } cases[] = {{"Width", "075"}, {"Left", " 0"}, {"Name", "button0"}, {"Caption", "Button"}, {"PopMenu", "Nothing"}};
    for (const auto& c : cases) {
        const int undo = p->Undo->Count();
        Type(c.key, c.typed);
        EXPECT_EQ(p->Undo->Count(), undo) << c.key;
    }
    EXPECT_EQ(b->Width, 75);
    EXPECT_EQ(b->Name, "Button0");
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(SheetTest, ARefusedNameShowsTheMessageAndChangesNothing) {
    Tcomp* b = Place("Button");
    Place("Button");  // Button1
    Select(b);
    for (const char* bad : {"Button1", "button1", "1st", "two words", "x.y"}) {
        prompter.messages.clear();
        Type("Name", bad);
        ASSERT_EQ(prompter.messages.size(), 1u) << bad;
        EXPECT_EQ(prompter.messages[0], std::string("Name :") + bad + " already exists or its invalid.");
        EXPECT_EQ(b->Name, "Button0");
        EXPECT_EQ(Cell("Name"), "Button0");
        EXPECT_NE(framelistv->framelv->FindNode("Button0"), nullptr);
    }
    // Its own name in other letter case or with blanks: nothing at all.
    prompter.messages.clear();
    Type("Name", "BUTTON0");
    EXPECT_EQ(b->Name, "Button0");
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(SheetTest, RenamingAContainerRenamesItsDescendantsParentNamesAndItsNode) {
    Tcomp* panel = Place("Panel");
    Tcomp* inner = Place("Panel", panel->Name);
    Tcomp* leaf = Place("Button", inner->Name);
    Select(panel);
    Type("Name", "Box");
    EXPECT_EQ(panel->Name, "Box");
    EXPECT_EQ(inner->ParentName, "Box");
    EXPECT_EQ(leaf->ParentName, inner->Name);
    EXPECT_EQ(framelistv->framelv->FindNode("Panel0"), nullptr);
    EXPECT_NE(framelistv->framelv->FindNode("Box"), nullptr);
    EXPECT_TRUE(p->CheckName("Box") == 1 && p->CheckName("Panel0") == 0);
    // The next edit still reaches the renamed control.
    Type("Top", "7");
    EXPECT_EQ(panel->Top, 7);
}

TEST_F(SheetTest, AnEditStillOpenWhenTheRowsAreFilledAgainGoesToTheirControl) {
    Tcomp* a = Place("Button");
    Tcomp* b = Place("Button");
    Select(a);
    QLineEdit* e = LineEditOf(OpenEditor("Caption"));
    ASSERT_NE(e, nullptr);
    e->selectAll();
    QTest::keyClicks(e, "Typed");
    Select(b);  // as a click on the design window does
    QCoreApplication::processEvents();
    EXPECT_EQ(Var(a, "Caption"), "Typed");
    EXPECT_EQ(Var(b, "Caption"), "Button");
    EXPECT_EQ(Cell("Name"), b->Name);
}

// The window taken apart (the designer's end) with a typed cell still open:
// the edit ends as its editor loses the keyboard, and reaches nothing.
TEST_F(SheetTest, AnEditOpenWhenTheWindowGoesReachesNothing) {
    Tcomp* b = Place("Button");
    Select(b);
    propf->activateWindow();
    ASSERT_TRUE(WaitFor([] { return propf->isActiveWindow(); }));
    QLineEdit* e = LineEditOf(OpenEditor("Caption"));
    ASSERT_NE(e, nullptr);
    e->selectAll();
    QTest::keyClicks(e, "Late");
    env->Props = nullptr;
    Free(propf);
    EXPECT_EQ(Var(b, "Caption"), "Button");
}

TEST_F(SheetTest, AValueTheFileCannotHoldIsRefusedAsTyped) {
    Tcomp* b = Place("Button");
    Select(b);
    QLineEdit* e = LineEditOf(OpenEditor("Caption"));
    ASSERT_NE(e, nullptr);
    e->setText(QString("a") + QChar(1));
    QTest::keyClick(e, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0],
              "The value of Caption cannot be saved in the project file: it holds the character U+0001, which XML "
              "does not allow.");
    EXPECT_EQ(Var(b, "Caption"), "Button");
    EXPECT_EQ(Cell("Caption"), "Button");
}

TEST_F(SheetTest, PopMenuIsChosenThroughThePopupChooser) {
    MemoryTree popups;
    PopupCreateMenu(&popups);  // PoPMenu0
    ASSERT_TRUE(PopupNameExists("PoPMenu0"));
    Tcomp* b = Place("Button");
    Select(b);
    // The chooser shows the menus; "Select" on the menu's node.
    answer = [](QDialog& d) {
        EXPECT_EQ(&d, selectmenuf);
        TTreeNode* menu = selectmenuf->tree->FindNode("PoPMenu0");
        EXPECT_NE(menu, nullptr);
        selectmenuf->tree->Select(menu);
        return int(QDialog::Accepted);
    };
    ClickEllipsis("PopMenu");
    EXPECT_EQ(b->PopupName, "PoPMenu0");
    EXPECT_TRUE(Has(Generated(), "PoPMenu0"));

    // "Select" on an item answers the empty name; typed, an item's name is
    // accepted once it has items (the program makes no menu for a leaf); a
    // name of nothing known clears the popup.
    popups.Select(popups.FindNode("PoPMenu0"));
    PopupAddItem(&popups);
    ASSERT_TRUE(PopupNameExists("PopMitm1"));
    answer = [](QDialog&) {
        selectmenuf->tree->Select(selectmenuf->tree->FindNode("PopMitm1"));
        return int(QDialog::Accepted);
    };
    ClickEllipsis("PopMenu");
    EXPECT_EQ(Cell("PopMenu"), "");
    EXPECT_EQ(b->PopupName, "");
    Type("PopMenu", "PopMitm1");
    EXPECT_EQ(b->PopupName, "");
    popups.Select(popups.FindNode("PopMitm1"));
    PopupAddItem(&popups);
    Type("PopMenu", "PopMitm1");
    EXPECT_EQ(b->PopupName, "PopMitm1");
    Type("PopMenu", "Nothing");
    EXPECT_EQ(b->PopupName, "");
}

TEST_F(SheetTest, ACheckListLosesItsFirstBarAndAnEmptyChoiceChangesNothing) {
    Tcomp* b = Place("Button");
    Select(b);
    answer = [](QDialog&) {
        // "WS_VISIBLE | WS_TABSTOP" preselects both.
        EXPECT_EQ(chklist->lb->item(0)->checkState(), Qt::Checked);
        EXPECT_EQ(chklist->lb->item(1)->checkState(), Qt::Checked);
        EXPECT_EQ(chklist->lb->item(2)->checkState(), Qt::Unchecked);
        CheckOnly({"|WS_VISIBLE", "|BS_FLAT"});
        return int(QDialog::Rejected);  // the chooser has no OK; the checks count anyway
    };
    ClickEllipsis("Style");
    EXPECT_EQ(Cell("Style"), "WS_VISIBLE|BS_FLAT");
    EXPECT_EQ(Var(b, "Style"), "WS_VISIBLE|BS_FLAT");
    EXPECT_TRUE(Has(Generated(), "WS_CHILD | WS_VISIBLE|BS_FLAT, // Styles"));

    answer = [](QDialog&) {
        CheckOnly({});
        return int(QDialog::Rejected);
    };
    ClickEllipsis("Style");
    EXPECT_EQ(Var(b, "Style"), "WS_VISIBLE|BS_FLAT");
}

TEST_F(SheetTest, PickListRowsTakeTheirChoice) {
    Tcomp* edit = Place("EditBox");
    Tcomp* updown = Place("UpDown");
    struct Case {
        Tcomp* control;
        const char* key;
        std::string choice;
    } cases[] = {{updown, "Buddy", edit->Name}, {updown, "Buddy", "NULL"}};
    for (const Case& c : cases) {
        Select(c.control);
        auto* combo = qobject_cast<QComboBox*>(OpenEditor(c.key));
        ASSERT_NE(combo, nullptr) << c.key;
        const int at = combo->findText(QString::fromStdString(c.choice));
        ASSERT_GE(at, 0) << c.choice;
        combo->setCurrentIndex(at);
        QTest::keyClick(combo, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(Var(c.control, c.key), c.choice) << c.key;
    }
}

TEST_F(SheetTest, EveryPickListOfTheShippedControlsOffersItsChoices) {
    // A value list and a Boolean list of the library, chosen through the editor.
    for (int32_t i = 0; i < p->Cntrls->Count(); ++i) {
        const Tcntrl* d = p->Cntrls->Get(i);
        if (SameName(d->TypeName, "TABCONTROL")) continue;
        Tcomp* c = Place(d->TypeName);
        if (!c) continue;
        Select(c);
        const TvariablesList& vars = c->Vars;
        for (int32_t k = 0; k < vars.Count(); ++k) {
            const Tvariable* v = vars.Get(k);
            if (v->Kind != kVarValueList && v->Kind != kVarBoolList) continue;
            auto* combo = qobject_cast<QComboBox*>(OpenEditor(v->Name));
            ASSERT_NE(combo, nullptr) << d->TypeName << "." << v->Name;
            ASSERT_GT(combo->count(), 0);
            const int last = combo->count() - 1;
            const std::string choice = combo->itemText(last).toStdString();
            combo->setCurrentIndex(last);
            QTest::keyClick(combo, Qt::Key_Return);
            QCoreApplication::processEvents();
            EXPECT_EQ(Var(c, v->Name), choice) << d->TypeName << "." << v->Name;
        }
    }
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(SheetTest, AToolTipTypedReachesTheControl) {
    Tcomp* b = Place("Button");
    ASSERT_TRUE(b->HasToolTip);
    Select(b);
    Type("ToolTip", "Press me");
    EXPECT_EQ(b->ToolTip, "Press me");
    EXPECT_TRUE(Has(Generated(), "Press me"));
}

// The string-list and file-list editors write the variable at once; the
// cell keeps its marker; the value survives save and reopen.
class ListRowsTest : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        AddTypes(p);
    }
    void AddTypes(TwfProject* project) override {
        Tcntrl* d = builder::NewDefinition(project, "FileBox");
        d->Width = 50;
        d->Height = 20;
        d->AddVariable("Paths", kVarFileList, "", "", project);
    }
    // A list editor's answer: its items cleared, one item added.
    static std::function<int(QDialog&)> OneItem(TListEditor* editor) {
        return [editor](QDialog&) {
            editor->ClearItems->trigger();
            editor->AddItem->trigger();
            return int(QDialog::Rejected);
        };
    }
    std::string Reopened(const std::string& control, const std::string& var) {
        const Tcomp* c = SheetTest::Reopened(control);
        return c ? Var(c, var) : "<missing>";
    }
};

// What a chooser gives is in the control as it closes: a save at once, the
// cell's edit still open, holds it, and the undo list has one step for it.
// Leaving the cell then adds nothing; a chooser that gives what the control
// has adds no step.
TEST_F(ListRowsTest, AChoosersResultIsInTheControlWhenItCloses) {
    MemoryTree popups;
    PopupCreateMenu(&popups);  // PoPMenu0
    prompter.inputAnswers = {"one", "one", "C:\\two.txt", "C:\\two.txt"};
    struct Case {
        const char* type;
        const char* key;
        std::function<int(QDialog&)> answer;
        std::function<std::string(const Tcomp*)> kept;
        std::string expected;
    } cases[] = {
        {"Button", "Style",
         [](QDialog&) {
             CheckOnly({"|WS_VISIBLE", "|BS_FLAT"});
             return int(QDialog::Rejected);
         },
         [](const Tcomp* c) { return Var(c, "Style"); }, "WS_VISIBLE|BS_FLAT"},
        {"Button", "PopMenu",
         [](QDialog&) {
             selectmenuf->tree->Select(selectmenuf->tree->FindNode("PoPMenu0"));
             return int(QDialog::Accepted);
         },
         [](const Tcomp* c) { return c->PopupName; }, "PoPMenu0"},
        {"ListBox", "Items", OneItem(strlistf), [](const Tcomp* c) { return Var(c, "Items"); }, "one"},
        {"FileBox", "Paths", OneItem(filelistf), [](const Tcomp* c) { return Var(c, "Paths"); }, "C:\\two.txt"},
    };
    for (const Case& c : cases) {
        Tcomp* control = Place(c.type);
        Select(control);
        for (const bool again : {false, true}) {
            const int undo = p->Undo->Count();
            answer = c.answer;
            ClickEllipsis(c.key, false);
            EXPECT_TRUE(Grid()->Editing(Row(c.key))) << c.key;
            EXPECT_EQ(c.kept(control), c.expected) << c.key;
            const Tcomp* saved = SheetTest::Reopened(control->Name);
            ASSERT_NE(saved, nullptr);
            EXPECT_EQ(c.kept(saved), c.expected) << c.key;
            QTest::keyClick(LineEditOf(Grid()->indexWidget(Grid()->model()->index(Row(c.key), 1))), Qt::Key_Return);
            QCoreApplication::processEvents();
            EXPECT_FALSE(Grid()->Editing(Row(c.key))) << c.key;
            EXPECT_EQ(c.kept(control), c.expected) << c.key;
            EXPECT_EQ(p->Undo->Count(), undo + (again ? 0 : 1)) << c.key << (again ? ", given again" : "");
        }
    }
}

TEST_F(ListRowsTest, AStringListRoundTripsThroughItsEditorAndTheFile) {
    Tcomp* list = Place("ListBox");
    Select(list);
    prompter.inputAnswers = {"first", "second", ""};
    answer = [this](QDialog& d) {
        EXPECT_EQ(&d, strlistf);
        EXPECT_EQ(strlistf->memo->count(), 0);
        strlistf->AddItem->trigger();
        strlistf->AddItem->trigger();
        strlistf->AddItem->trigger();  // an empty answer adds nothing
        return int(QDialog::Rejected);
    };
    ClickEllipsis("Items");
    EXPECT_EQ(prompter.inputs.front(), "String|Type a string for the list|");
    EXPECT_EQ(Var(list, "Items"), "first`second");
    EXPECT_EQ(Cell("Items"), "<STRINGLIST>");
    EXPECT_EQ(Reopened(list->Name, "Items"), "first`second");

    // Opened again it shows both; edit and delete act on the selection.
    prompter.inputs.clear();
    prompter.inputAnswers = {"edited"};
    answer = [](QDialog&) {
        EXPECT_EQ(strlistf->memo->count(), 2);
        strlistf->DeleteItem->trigger();  // nothing selected: nothing happens
        EXPECT_EQ(strlistf->memo->count(), 2);
        strlistf->memo->item(0)->setSelected(true);
        strlistf->EditItem->trigger();
        strlistf->memo->clearSelection();
        strlistf->memo->item(1)->setSelected(true);
        strlistf->DeleteItem->trigger();
        return int(QDialog::Rejected);
    };
    ClickEllipsis("Items");
    EXPECT_EQ(prompter.inputs.front(), "String|Edit the item|first");
    EXPECT_EQ(Var(list, "Items"), "edited");
}

TEST_F(ListRowsTest, ATrailingSeparatorGivesNoEmptyItem) {
    Tcomp* list = Place("ListBox");
    builder::SetVar(list, "Items", "a`b`");
    Select(list);
    answer = [](QDialog&) {
        EXPECT_EQ(strlistf->memo->count(), 2);
        return int(QDialog::Rejected);
    };
    ClickEllipsis("Items");
    EXPECT_EQ(Var(list, "Items"), "a`b");
}

TEST_F(ListRowsTest, AFileListRoundTripsThroughItsEditorAndTheFile) {
    Tcomp* box = Place("FileBox");
    Select(box);
    chooser.answers.push_back({"/data/one.bmp", "/data/two.ico"});
    prompter.inputAnswers = {"C:\\three.txt"};
    answer = [](QDialog& d) {
        EXPECT_EQ(&d, filelistf);
        QTest::mouseClick(filelistf->b1, Qt::LeftButton);
        filelistf->AddItem->trigger();
        return int(QDialog::Rejected);
    };
    ClickEllipsis("Paths");
    ASSERT_EQ(chooser.requests.size(), 1u);
    EXPECT_TRUE(chooser.requests[0].multiple);
    EXPECT_EQ(filelistf->AddItem->text(), "Insert Item");
    EXPECT_EQ(Var(box, "Paths"), "/data/one.bmp?/data/two.ico?C:\\three.txt");
    EXPECT_EQ(Cell("Paths"), "<FILELIST>");
    EXPECT_EQ(Reopened(box->Name, "Paths"), "/data/one.bmp?/data/two.ico?C:\\three.txt");
}

TEST_F(SheetTest, TheTabsRowOpensTheTabsManagerAndReadsTabsAgain) {
    Tcomp* tabs = Place("TabControl");
    Select(tabs);
    ClickEllipsis("Tabs");
    ASSERT_FALSE(ran.empty());
    EXPECT_EQ(ran.back(), tabsmanf);
    Type("Tabs", "typed");
    EXPECT_EQ(Cell("Tabs"), "<TABS>");
}

TEST_F(SheetTest, SpecsAndFuncsShowTheDefinition) {
    Tcomp* b = Place("StatusBar");
    Select(b);
    ClickEllipsis("Specs");
    ASSERT_FALSE(ran.empty());
    EXPECT_EQ(ran.back(), specsf);
    const Tcntrl* d = p->FindDefinition("StatusBar");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(specsf->memo->toPlainText().toStdString(), d->Description);
    EXPECT_TRUE(specsf->memo->isReadOnly());

    procsf->proclist->Clear();
    ClickEllipsis("Funcs");
    EXPECT_TRUE(procsf->isVisible());
    ASSERT_EQ(procsf->proclist->Count(), d->ExtraProcs.Count());
    ASSERT_GT(d->ExtraProcs.Count(), 0);
    EXPECT_EQ(procsf->proclist->Line(0), d->ExtraProcs.Get(0)->Header);
    procsf->hide();
}

TEST_F(SheetTest, ShowingTheWindowEmptiesItWithoutASingleSelection) {
    Tcomp* a = Place("Button");
    Tcomp* b = Place("Button");
    Select(a);
    propf->hide();
    p->Selection.Add(b);
    propf->show();
    EXPECT_EQ(Grid()->RowCount(), 0);
    p->Selection.Clear();
    p->Selection.Add(b);
    propf->hide();
    propf->show();
    EXPECT_EQ(Cell("Name"), b->Name);
}

// Both columns show whole: a value cell taking the keyboard does not
// scroll the keys out of sight.
TEST_F(SheetTest, TheKeysStayInSightWhenAValueCellIsEdited) {
    Select(Place("Button"));
    const int row = Grid()->FindRow("Style");
    ASSERT_GE(row, 0);
    Grid()->SetCurrentRow(row);
    Grid()->editItem(Grid()->item(row, 1));
    QApplication::processEvents();
    EXPECT_EQ(Grid()->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(Grid()->horizontalScrollBar()->maximum(), 0);
}

TEST_F(SheetTest, ATabPagesCaptionIsItsOwnRow) {
    Tcomp* tabs = Place("TabControl");
    const std::string page = tabs->AddTab();
    Tcomp* tab = tabs->Children.FindByName(page);
    ASSERT_NE(tab, nullptr);
    Select(tab);
    Type("Caption", "Page one");
    EXPECT_EQ(tab->Caption, "Page one");
}

// The whole designer: the sheet follows what the design window, the main
// window's Edit menu, Frame Properties and the Tabs Manager do to the
// control it shows, by the main window's repaint tick.
class DesignerSheetTest : public DesignerFixture, public SheetDriver {
protected:
    static constexpr int kPatience = 30000;

    TQtPropertyGrid* SheetGrid() const override { return propf->properties; }
    // The designer with one frame, its button B1 at 10, 12 selected by a
    // click on the design window, and the sheet shown.
    void SetUp() override {
        DesignerFixture::SetUp();
        CreateForms();
        mainf->show();
        prompter.inputAnswers = {""};
        Command("MenuItem15");  // New Frame
        p = enviroment->Project;
        frame = p->Frames->GetFrame(0);
        ASSERT_NE(frame, nullptr);
        b = builder::Place(p, frame, nullptr, "Button", "B1", 10, 12, 75, 25);
        ASSERT_NE(b, nullptr);
        w = dynamic_cast<TQtDesignWindow*>(frame->Form.get());
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        propf->show();
        ASSERT_TRUE(WaitFor([&] { return Cell("Name") == "B1"; }, kPatience));
    }
    void Command(const char* name) {
        QAction* item = mainf->findChild<QAction*>(name);
        ASSERT_NE(item, nullptr) << name;
        item->trigger();
    }
    void Drag(QPoint from, QPoint to) {
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), w->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(w, &move);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
    }
    // The sheet comes to show these texts.
    bool Shows(const std::vector<std::pair<std::string, std::string>>& rows) {
        return WaitFor(
            [&] {
                for (const auto& [key, value] : rows)
                    if (Cell(key) != value) return false;
                return true;
            },
            kPatience);
    }
    bool ShowsBounds(const Tcomp* c) {
        return Shows({{"Left", std::to_string(c->Left)}, {"Top", std::to_string(c->Top)}});
    }

    // The menu chosen with the mouse: a click on its title in the main
    // window's menu bar, then on its entry in the menu that opens.
    void ChooseWithMouse(const char* menuName, const char* itemName) {
        QMenu* menu = mainf->findChild<QMenu*>(menuName);
        QAction* item = mainf->findChild<QAction*>(itemName);
        ASSERT_TRUE(menu && item);
        QMenuBar* bar = mainf->MainMenu1;
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(WaitFor([&] { return menu->isVisible(); }, kPatience));
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
        ASSERT_TRUE(WaitFor([&] { return !menu->isVisible(); }, kPatience));
    }

    TwfProject* p = nullptr;
    TWinFrame* frame = nullptr;
    Tcomp* b = nullptr;
    TQtDesignWindow* w = nullptr;
};

TEST_F(DesignerSheetTest, TheSheetShowsWhatOtherWindowsDidToItsControl) {
    for (int i = 0; i < 5; ++i) QTest::keyClick(w, Qt::Key_Right);
    ASSERT_EQ(b->Left, 15);
    EXPECT_TRUE(ShowsBounds(b));

    Drag({25, 20}, {65, 50});
    ASSERT_EQ(b->Left, 55);
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(b->Left, 15);
    EXPECT_TRUE(ShowsBounds(b));

    Drag({25, 20}, {35, 60});
    ASSERT_EQ(b->Top, 52);
    Command("MenuItem27");  // Edit > Undo
    ASSERT_EQ(b->Top, 12);
    EXPECT_TRUE(ShowsBounds(b));

    // Frame Properties renames the frame.
    framepropf->FrameNode = enviroment->Tree->FindNode(frame->Name);
    framepropf->show();
    framepropf->frn->setText("Main");
    QTest::mouseClick(framepropf->SpeedButton3, Qt::LeftButton);
    framepropf->hide();
    ASSERT_EQ(frame->Name, "Main");
    EXPECT_TRUE(Shows({{"Parent", "Main"}, {"Real Parent", "Main"}}));

    // After all of it, the caption typed leaves the control where it is.
    Type("Caption", "OK");
    const Tvariable* caption = static_cast<const TvariablesList&>(b->Vars).FindByName("Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Value, "OK");
    EXPECT_EQ(b->Left, 15);
    EXPECT_EQ(b->Top, 12);
}

// A cell editor opened and left as it was writes nothing when it closes,
// whether it closes before or after the control changed elsewhere: the
// change stays, and the undo list holds what the change made of it.
TEST_F(DesignerSheetTest, AnEditorLeftAsItWasWritesNothingWhenItCloses) {
    struct Change {
        const char* what;
        std::function<void()> run;
        int left, undo;  // the button's Left and the undo steps afterwards
    } changes[] = {
        {"nothing", [] {}, 50, 1},
        {"Ctrl+Z on the design window", [&] { QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier); }, 10, 0},
        {"Edit > Undo chosen with the mouse", [&] { ChooseWithMouse("MenuItem26", "MenuItem27"); }, 10, 0},
        {"arrow keys on the design window",
         [&] {
             for (int i = 0; i < 3; ++i) QTest::keyClick(w, Qt::Key_Right);
         },
         53, 1},
        {"a drag on the design window", [&] { Drag({65, 20}, {85, 20}); }, 70, 2},
    };
    struct Close {
        const char* what;
        std::function<void(QWidget*)> run;
    } closes[] = {
        {"Return", [&](QWidget* editor) { QTest::keyClick(LineEditOf(editor), Qt::Key_Return); }},
        {"the main window activated",
         [&](QWidget*) {
             mainf->activateWindow();
             ASSERT_TRUE(WaitFor([&] { return mainf->isActiveWindow(); }, kPatience));
         }},
    };
    for (const Change& change : changes)
        for (const Close& close : closes)
            for (const bool closeFirst : {false, true}) {
                const std::string what = std::string(change.what) + ", closed by " + close.what +
                                         (closeFirst ? " before" : " after");
                b->SetBounds(10, 12, 75, 25);
                p->Undo->Clear();
                Drag({25, 20}, {65, 20});
                ASSERT_EQ(b->Left, 50) << what;
                ASSERT_TRUE(ShowsBounds(b)) << what;
                propf->activateWindow();
                ASSERT_TRUE(WaitFor([&] { return propf->isActiveWindow(); }, kPatience)) << what;
                QWidget* editor = OpenEditor("Left");
                ASSERT_NE(LineEditOf(editor), nullptr) << what;
                ASSERT_EQ(LineEditOf(editor)->text(), "50") << what;
                if (!closeFirst) change.run();
                close.run(editor);
                ASSERT_TRUE(WaitFor([&] { return !SheetGrid()->Editing(Row("Left")); }, kPatience)) << what;
                if (closeFirst) change.run();
                EXPECT_EQ(b->Left, change.left) << what;
                EXPECT_EQ(b->Top, 12) << what;
                EXPECT_EQ(p->Undo->Count(), change.undo) << what;
                EXPECT_TRUE(ShowsBounds(b)) << what;
            }
}

TEST_F(DesignerSheetTest, ThePageShownFollowsTheTabsManager) {
    Tcomp* tabs = builder::Place(p, frame, nullptr, "TabControl", "Tabs", 100, 10, 200, 150);
    ASSERT_NE(tabs, nullptr);
    Tcomp* page = builder::AddPage(p, tabs, "First", "One", true);
    p->ClearSelection();
    page->Selected = true;
    p->Selection.Add(page);
    enviroment->RefreshProperties();
    ASSERT_EQ(Cell("Caption"), "One");

    tabsmanf->Load(tabs);
    tabsmanf->show();
    tabsmanf->TreeTab->Select(tabsmanf->TreeTab->FindNode("First"));
    tabsmanf->nam->setText("Opening");
    tabsmanf->cap->setText("Welcome");
    QTest::mouseClick(tabsmanf->BitBtn1, Qt::LeftButton);
    tabsmanf->hide();
    ASSERT_EQ(page->Name, "Opening");
    EXPECT_TRUE(Shows({{"Name", "Opening"}, {"ID", "ID_Opening"}, {"Caption", "Welcome"}}));
}

}  // namespace
