// The "Frame Properties" dialog: every field applied, the refusals that
// apply nothing, the main flag, the colour in the file and the code, and
// the choosers it opens.
#include <QCheckBox>
#include <QColorDialog>
#include <QPushButton>
#include <QSpinBox>

#include "ProjectWriter.h"
#include "PropsFixture.h"

namespace {

// Compared byte for byte with what the prompter records, trailing blank included; one text covers
// every kind of refused name.
const char* const kNameRefused = "This name already exists or is malformed. The frame will be not updated ";

// Fixture that starts each test with the dialog shown for Frame0, which holds one placed Button.
class FramePropTest : public PropsTest {
protected:
    void SetUp() override {
        PropsTest::SetUp();
        // The placed control lets a rename be checked through its ParentName.
        button = Place("Button");
        Open(frame);
    }
    void TearDown() override {
        // Hidden before the base fixture tears the project down, so the dialog is not left showing
        // over it.
        framepropf->hide();
        PropsTest::TearDown();
    }
    // The dialog shown for the frame, as the frames tree shows it.
    void Open(TWinFrame* f) {
        // Hiding first makes the following show() a fresh showing even when the dialog is already
        // up, so the fields are read from the frame again; the popup test re-opens the same frame
        // this way.
        framepropf->hide();
        framepropf->FrameNode = enviroment->Tree->FindNode(f->Name);
        // ASSERT leaves only this helper, not the whole test, when the frame has no node in the
        // tree.
        ASSERT_NE(framepropf->FrameNode, nullptr);
        framepropf->show();
    }
    // SpeedButton3 applies every field to the frame at once.
    void Apply() { QTest::mouseClick(framepropf->SpeedButton3, Qt::LeftButton); }
    static void Set(QLineEdit* e, const char* text) { e->setText(text); }
    Tcomp* button = nullptr;
};

TEST_F(FramePropTest, ShowingFillsEveryFieldFromTheFrame) {
    EXPECT_EQ(framepropf->frn->text(), "Frame0");
    EXPECT_EQ(framepropf->w->text(), QString::number(frame->Width));
    EXPECT_EQ(framepropf->h->text(), QString::number(frame->Height));
    EXPECT_EQ(framepropf->dwStyle->text(), "WS_OVERLAPPEDWINDOW");
    EXPECT_TRUE(framepropf->mn->isChecked());
    EXPECT_FALSE(framepropf->encol->isChecked());
    EXPECT_EQ(framepropf->ChosenColor, frame->Color);
    // All four spin boxes share the range 0 to 3000 and stop at its ends instead of wrapping
    // round.
    for (QSpinBox* ud : {framepropf->ud1, framepropf->ud2, framepropf->ud3, framepropf->ud4}) {
        EXPECT_EQ(ud->minimum(), 0);
        EXPECT_EQ(ud->maximum(), 3000);
        EXPECT_FALSE(ud->wrapping());
    }
}

TEST_F(FramePropTest, EveryFieldIsAppliedAndReachesTheFileAndTheCode) {
    MemoryTree popups;
    PopupCreateMenu(&popups);  // PoPMenu0
    Set(framepropf->frn, "MainWindow");
    Set(framepropf->frc, "The main window");
    Set(framepropf->w, "500");
    Set(framepropf->h, "400");
    Set(framepropf->t, "10");
    Set(framepropf->l, "20");
    // Every modal dialog the buttons below open goes through this one answer, told apart by
    // identity: the menu selector picks PoPMenu0, the check list ticks one extended style, the
    // colour dialog gets a colour, and each is accepted.
    answer = [](QDialog& d) {
        if (&d == selectmenuf) {
            selectmenuf->tree->Select(selectmenuf->tree->FindNode("PoPMenu0"));
        } else if (&d == chklist) {
            // The chooser's items carry a leading bar that is dropped once when joined, so the
            // field reads WS_EX_TOPMOST.
            PropsTest::CheckOnly({"|WS_EX_TOPMOST"});
        } else if (&d == framepropf->ColorDialog1) {
            framepropf->ColorDialog1->setCurrentColor(QColor(0x12, 0x34, 0x56));
        }
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(framepropf->SpeedButton2, Qt::LeftButton);
    QTest::mouseClick(framepropf->Button1, Qt::LeftButton);
    QTest::mouseClick(framepropf->Button3, Qt::LeftButton);
    EXPECT_EQ(framepropf->popmenue->text(), "PoPMenu0");
    EXPECT_EQ(framepropf->dwExStyle->text(), "WS_EX_TOPMOST");
    // TColor keeps red in the low byte: red 0x12, green 0x34 and blue 0x56 pack to 0x563412.
    EXPECT_EQ(framepropf->ChosenColor, 0x563412);
    // The enable box is ticked by hand; Apply copies it to ColorEnabled.
    framepropf->encol->setChecked(true);
    Apply();

    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(frame->Name, "MainWindow");
    EXPECT_EQ(frame->Caption, "The main window");
    EXPECT_EQ(frame->Width, 500);
    EXPECT_EQ(frame->Height, 400);
    EXPECT_EQ(frame->Top, 10);
    EXPECT_EQ(frame->Left, 20);
    EXPECT_EQ(frame->PopupName, "PoPMenu0");
    EXPECT_EQ(frame->ExStyle, "WS_EX_TOPMOST");
    EXPECT_EQ(frame->Color, 0x563412);
    EXPECT_TRUE(frame->ColorEnabled);
    // Renaming the frame also rewrites the parent name of each of its controls and the node text
    // in the frames tree.
    EXPECT_EQ(button->ParentName, "MainWindow");
    EXPECT_EQ(enviroment->Tree->NodeText(framepropf->FrameNode), "MainWindow");
    auto* w = static_cast<MemoryDesignWindow*>(frame->GetForm());
    EXPECT_EQ(w->Caption(), "The main window");
    EXPECT_EQ(w->Width(), 500);
    EXPECT_EQ(w->Left(), 20);
    // CheckName counts the uses of a name: the new one is taken once and the old one is free
    // again.
    EXPECT_TRUE(p->CheckName("MainWindow") == 1 && p->CheckName("Frame0") == 0);

    TempDir dir;
    const auto file = dir.path() / "p.wfpr";
    WriteProjectFile(p, file.string());
    const std::string saved = ReadFileBytes(file);
    // The project file holds the colour as a dollar sign and eight hex digits, 00563412 here.
    EXPECT_TRUE(Has(saved, "$00563412")) << saved;
    // The generated code passes the same value in decimal, 5649426.
    EXPECT_TRUE(Has(Generated(), "CreateSolidBrush(" + std::to_string(0x563412) + ");"));
}

TEST_F(FramePropTest, ARefusedNameOrBoundAppliesNothing) {
    // A second frame makes a clash with another frame's name possible; the dialog is shown for
    // Frame0 again with it present.
    env->NewFrame("Other");
    Open(frame);
    // Refused names: a control's, another frame's, one starting with a digit, one with blanks;
    // then widths that are not whole numbers, empty, or beyond 1000000.
    struct Case {
        const char* name;
        const char* width;
        std::string message;
    } cases[] = {
        {"Button0", "500", kNameRefused},
        {"Other", "500", kNameRefused},
        {"2nd", "500", kNameRefused},
        {" Frame0 ", "500", kNameRefused},
        {"Renamed", "abc", "Error converting value from string to number."},
        {"Renamed", "", "Error converting value from string to number."},
        {"Renamed", "1.5", "Error converting value from string to number."},
        {"Renamed", "2000000", "Width must lie between -1000000 and 1000000."},
    };
    // Kept so each case can show that the caption "changed", though valid, was not applied: one
    // refusal applies nothing at all.
    const int width = frame->Width;
    const std::string caption = frame->Caption;
    for (const Case& c : cases) {
        prompter.messages.clear();
        Set(framepropf->frn, c.name);
        Set(framepropf->frc, "changed");
        Set(framepropf->w, c.width);
        Apply();
        // Each refusal reports exactly one message.
        ASSERT_EQ(prompter.messages.size(), 1u) << c.name << " " << c.width;
        EXPECT_EQ(prompter.messages[0], c.message);
        EXPECT_EQ(frame->Name, "Frame0");
        EXPECT_EQ(frame->Caption, caption);
        EXPECT_EQ(frame->Width, width);
        EXPECT_EQ(button->ParentName, "Frame0");
        // The old name still resolves in the tree and in the project, and the refused "Renamed"
        // was never registered.
        EXPECT_NE(enviroment->Tree->FindNode("Frame0"), nullptr);
        EXPECT_EQ(p->CheckName("Frame0"), 1);
        EXPECT_EQ(p->CheckName("Renamed"), 0);
    }
}

TEST_F(FramePropTest, ItsOwnNameInOtherCaseIsAcceptedAndRewritesTheControls) {
    // The clash check does not count the frame's own name, even spelled in other case, and the
    // button follows the new spelling.
    Set(framepropf->frn, "FRAME0");
    Apply();
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(frame->Name, "FRAME0");
    EXPECT_EQ(button->ParentName, "FRAME0");
}

TEST_F(FramePropTest, MainMovesTheMainFrameAndClearingItDemotesNothing) {
    env->NewFrame("Other");
    TWinFrame* other = p->Frames->Current;
    // Other was created last and is Current; the dialog shows it not ticked as main.
    Open(other);
    EXPECT_FALSE(framepropf->mn->isChecked());
    framepropf->mn->setChecked(true);
    // Ticking main on Other clears IsMain on Frame0 and moves the project's MainFrame.
    Apply();
    EXPECT_TRUE(other->IsMain);
    EXPECT_FALSE(frame->IsMain);
    EXPECT_EQ(p->MainFrame, other);
    // Moving the main frame leaves the tree's outline as it was.
    EXPECT_EQ(Outline(enviroment->Tree), "Frame0[0](Button0[1]),Other[2]");

    // Unticking main on the main frame is ignored: Other stays the project's main frame and the
    // generated code still names it.
    framepropf->mn->setChecked(false);
    Apply();
    EXPECT_TRUE(other->IsMain);
    EXPECT_EQ(p->MainFrame, other);
    EXPECT_TRUE(Has(Generated(), "Other"));
}

// Shown, the window keeps a binding the program makes a menu of: a popup
// menu or an entry with entries of its own; one to a gone or leaf entry goes.
TEST_F(FramePropTest, AFrameKeepsItsPopupWhenShownOnlyWhileTheMenuIsThere) {
    MemoryTree popups;
    // PoPMenu0 gets the entry PopMitm1, which in turn gets PopMitm2, so PopMitm1 has entries of
    // its own and PopMitm2 has none.
    PopupCreateMenu(&popups);  // PoPMenu0
    popups.Select(popups.FindNode("PoPMenu0"));
    PopupAddItem(&popups);  // PopMitm1
    popups.Select(popups.FindNode("PopMitm1"));
    PopupAddItem(&popups);  // PopMitm2, below PopMitm1
    // A menu and an entry with entries stay bound; a leaf entry and an unknown name are cleared.
    const std::pair<const char*, const char*> cases[] = {
        {"PoPMenu0", "PoPMenu0"}, {"PopMitm1", "PopMitm1"}, {"PopMitm2", ""}, {"PoPMenu9", ""}};
    for (const auto& [bound, kept] : cases) {
        frame->PopupName = bound;
        Open(frame);
        EXPECT_EQ(framepropf->popmenue->text().toStdString(), kept) << bound;
        // Showing clears the binding on the frame itself, not only in the field.
        EXPECT_EQ(frame->PopupName, kept) << bound;
    }
}

TEST_F(FramePropTest, StyleChoosersPreselectBySubstringAndDropOneBar) {
    // The extended styles list has 28 entries, with WS_EX_DLGMODALFRAME at both index 6 and index
    // 7.
    EXPECT_EQ(Tframepropf::ExStyleOptions().size(), 28u);
    EXPECT_EQ(Tframepropf::ExStyleOptions()[6], "|WS_EX_DLGMODALFRAME");
    EXPECT_EQ(Tframepropf::ExStyleOptions()[7], "|WS_EX_DLGMODALFRAME");
    EXPECT_EQ(Tframepropf::StyleOptions().size(), 26u);
    TStringList preselected;
    // Records which entries the chooser arrives with ticked, then ticks two and rejects; the field
    // is still rewritten, so the dialog's result is not consulted.
    answer = [&](QDialog&) {
        for (int i = 0; i < chklist->lb->count(); ++i)
            if (chklist->lb->item(i)->checkState() == Qt::Checked)
                preselected.push_back(chklist->lb->item(i)->text().toStdString());
        CheckOnly({"|WS_CAPTION", "|WS_SYSMENU"});
        return int(QDialog::Rejected);
    };
    QTest::mouseClick(framepropf->Button2, Qt::LeftButton);
    // Preselection is by substring: the field WS_OVERLAPPEDWINDOW also contains WS_OVERLAPPED, so
    // both entries start ticked.
    EXPECT_EQ(preselected, (TStringList{"|WS_OVERLAPPED", "|WS_OVERLAPPEDWINDOW"}));
    // Joined, "|WS_CAPTION|WS_SYSMENU" loses only its first bar.
    EXPECT_EQ(framepropf->dwStyle->text(), "WS_CAPTION|WS_SYSMENU");

    answer = [](QDialog&) {
        CheckOnly({"NULL", "|WS_EX_DLGMODALFRAME"});
        return int(QDialog::Rejected);
    };
    QTest::mouseClick(framepropf->Button1, Qt::LeftButton);
    // Both duplicate entries end up ticked, so the style appears twice after NULL, which as the
    // first item keeps no bar.
    EXPECT_EQ(framepropf->dwExStyle->text(), "NULL|WS_EX_DLGMODALFRAME|WS_EX_DLGMODALFRAME");

    answer = [](QDialog&) {
        // Nothing ticked leaves the field as it was instead of emptying it.
        CheckOnly({});
        return int(QDialog::Rejected);
    };
    QTest::mouseClick(framepropf->Button1, Qt::LeftButton);
    EXPECT_EQ(framepropf->dwExStyle->text(), "NULL|WS_EX_DLGMODALFRAME|WS_EX_DLGMODALFRAME");
}

TEST_F(FramePropTest, BoundsFieldsTakeOnlyDigitsDotsAndBackspace) {
    // Typed key by key so the field's key filter is exercised, not setText: letters, the minus and
    // blanks are dropped.
    framepropf->t->clear();
    framepropf->t->setFocus();
    QTest::keyClicks(framepropf->t, "1a-2.3 x");
    EXPECT_EQ(framepropf->t->text(), "12.3");
    // Backspace passes the filter and removes the last character.
    QTest::keyClick(framepropf->t, Qt::Key_Backspace);
    EXPECT_EQ(framepropf->t->text(), "12.");
}

TEST_F(FramePropTest, TheColourDialogStartsFromItsLastColourAndCancelKeepsTheChoice) {
    QColor seen;
    // Reads what the dialog opens with, then picks red and cancels.
    answer = [&](QDialog&) {
        seen = framepropf->ColorDialog1->currentColor();
        framepropf->ColorDialog1->setCurrentColor(Qt::red);
        return int(QDialog::Rejected);
    };
    const TColor before = framepropf->ChosenColor;
    QTest::mouseClick(framepropf->Button3, Qt::LeftButton);
    // No colour has been taken in the dialog yet, so it opens black; the red picked before
    // cancelling does not reach ChosenColor.
    EXPECT_EQ(seen, QColor(Qt::black));
    EXPECT_EQ(framepropf->ChosenColor, before);
}

TEST_F(FramePropTest, TheSwatchShowsTheChosenColour) {
    // The grab below needs the dialog actually exposed on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(framepropf));
    framepropf->ChosenColor = 0x0000FF;  // red
    const QImage shot = framepropf->grab().toImage();
    // The swatch is painted from ChosenColor when grabbed, without Apply; the other spot of the
    // dialog is not painted with it.
    EXPECT_EQ(shot.pixelColor(300, 80), QColor(255, 0, 0));
    EXPECT_NE(shot.pixelColor(200, 290), QColor(255, 0, 0));
}

TEST_F(FramePropTest, MainMenuOpensTheEditorOnThisFrame) {
    env->NewFrame("Other");
    Open(frame);
    // SpeedButton1 runs the main-menu editor, which becomes the last window recorded in ran.
    QTest::mouseClick(framepropf->SpeedButton1, Qt::LeftButton);
    ASSERT_FALSE(ran.empty());
    EXPECT_EQ(ran.back(), mmainud);
    // Shown for this frame, not the current one.
    EXPECT_EQ(p->Frames->Current, p->Frames->FindFrame("Other"));
    // The editor is bound to the frame the dialog shows, Frame0, while Other stays the current
    // frame.
    EXPECT_EQ(mmainud->Frame(), frame);
}

}  // namespace
