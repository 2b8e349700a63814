// The "Frame List" window: its refill, node clicks, Properties, Delete and
// the moves, each on the frame of the node it was given.
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QToolTip>

#include "ProjectReader.h"
#include "ProjectWriter.h"
#include "PropsFixture.h"

namespace {

// Builds two frames. The fixture's frame, Frame0, gets Panel0 holding Button0, then Button1 and
// Button2. A second frame, Other, holds Button3. The tree window is shown for the tests.
class FrameListTest : public PropsTest {
protected:
    void SetUp() override {
        PropsTest::SetUp();
        panel = Place("Panel");     // Panel0
        inner = Place("Button", panel->Name);  // Button0
        first = Place("Button");    // Button1
        second = Place("Button");   // Button2
        // The new frame becomes current, so the next control lands on Other, and each test starts
        // with Other current.
        env->NewFrame("Other");
        other = p->Frames->Current;
        away = Place("Button");     // Button3
        framelistv->show();
        // The window must be exposed before clicks and visualItemRect can work on real geometry.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(framelistv));
    }
    TQtTreeView* Tree() const { return framelistv->framelv; }
    void Click(const std::string& text, Qt::MouseButton button = Qt::LeftButton) {
        TTreeNode* node = Tree()->FindNode(text);
        ASSERT_NE(node, nullptr) << text;
        QTreeWidgetItem* item = TQtTreeView::Item(node);
        // Scrolling first keeps the item's centre inside the viewport, where the click has to
        // land.
        Tree()->scrollToItem(item);
        QTest::mouseClick(Tree()->viewport(), button, Qt::NoModifier, Tree()->visualItemRect(item).center());
        // Lets handlers queued by the click run before the test checks the model.
        QCoreApplication::processEvents();
    }
    QTreeWidgetItem* Item(const std::string& text) const {
        TTreeNode* node = Tree()->FindNode(text);
        EXPECT_NE(node, nullptr) << text;
        return TQtTreeView::Item(node);
    }
    // The point of a node's expander arrow.
    QPoint Expander(const std::string& text) const {
        const QRect r = Tree()->visualItemRect(Item(text));
        // The branch arrow sits in the indentation column left of the item's rect, so half an
        // indentation before the rect's left edge hits it.
        return {r.left() - Tree()->indentation() / 2, r.center().y()};
    }
    // A right click as the window system gives it (the press, then the
    // context-menu event), the menu answered with the command of that text.
    void RightClickAndChoose(const QPoint& at, const QString& command) {
        QWidget* viewport = Tree()->viewport();
        // The context menu blocks in its own loop, so its answer is queued before the press. A
        // menu without the command is closed so the click still returns.
        WhenIdle([command] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            for (QAction* a : menu->actions()) {
                if (a->text() != command) continue;
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
            menu->close();
        });
        QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, at);
        // A test mouse press makes no context-menu event, so one is sent between press and
        // release, as the window system orders them.
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QCoreApplication::sendEvent(viewport, &menuEvent);
        QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
    }
    // The component names in list order, for comparing with an expected order.
    TStringList Order(const TCompList& list) const {
        TStringList names;
        for (const Tcomp* c : list.Items()) names.push_back(c->Name);
        return names;
    }
    Tcomp* panel = nullptr;
    Tcomp* inner = nullptr;
    Tcomp* first = nullptr;
    Tcomp* second = nullptr;
    Tcomp* away = nullptr;
    TWinFrame* other = nullptr;
};

TEST_F(FrameListTest, ShowingRefillsTheTreeInModelOrderWithTheMainFrameImage) {
    // Clearing first shows that hiding and showing again is what refills the tree.
    Tree()->Clear();
    framelistv->hide();
    framelistv->show();
    // Outline gives each node as name[image](children). The main frame shows image 2, another
    // frame image 0, and controls image 1.
    EXPECT_EQ(Outline(Tree()), "Frame0[2](Panel0[1](Button0[1]),Button1[1],Button2[1]),Other[0](Button3[1])");
    EXPECT_EQ(Tree()->SelectedIndex(Tree()->FindNode("Frame0")), 2);
}

TEST_F(FrameListTest, ClickingAControlNodeSelectsItOnItsFrame) {
    ASSERT_EQ(p->Frames->Current, other);
    Select(away);
    // Button0 is on Frame0 while Other is current. The click makes Frame0 current and replaces the
    // selection of Button3 with Button0. The property grid then shows Button0.
    Click("Button0");
    EXPECT_EQ(p->Frames->Current, frame);
    ASSERT_EQ(p->Selection.Count(), 1);
    EXPECT_EQ(p->Selection.Get(0), inner);
    EXPECT_TRUE(inner->Selected);
    EXPECT_FALSE(away->Selected);
    EXPECT_EQ(propf->properties->ValueOf("Name"), "Button0");

    Click("Other");  // a frame node: that frame current, the selection kept
    EXPECT_EQ(p->Frames->Current, other);
    EXPECT_EQ(p->Selection.Count(), 1);
}

TEST_F(FrameListTest, ClickingATabPageShowsThatPage) {
    p->Frames->Current = frame;
    Tcomp* tabs = Place("TabControl");
    const std::string one = tabs->AddTab(), two = tabs->AddTab();
    // Without this node the tab pages would have no tree nodes to click.
    env->AddTreeNode(frame->Name, tabs->Name);
    const Tcomp* first = tabs->Children.FindByName(one);
    const Tcomp* second = tabs->Children.FindByName(two);
    ASSERT_TRUE(first && second);
    // Clicking a page's node shows that page alone and hides its sibling.
    Click(one);
    EXPECT_TRUE(first->Visible);
    EXPECT_FALSE(second->Visible);
    Click(two);
    EXPECT_FALSE(first->Visible);
    EXPECT_TRUE(second->Visible);
}

TEST_F(FrameListTest, DeletingAFrameThatIsNotCurrentAsksFirst) {
    ASSERT_EQ(p->Frames->Current, other);
    // A right click only marks the node; the Delete command then acts on that node's frame.
    Click("Frame0", Qt::RightButton);
    // Refusing the question keeps both frames.
    prompter.confirmAnswers = {false};
    framelistv->DeleteMenu->trigger();
    ASSERT_EQ(prompter.confirmations.size(), 1u);
    EXPECT_EQ(prompter.confirmations[0],
              "Delete Frame|Are you sure that you want to permantly delete the frame? this action cannot be undone!");
    EXPECT_EQ(p->Frames->Count(), 2);

    prompter.confirmAnswers = {true};
    framelistv->DeleteMenu->trigger();
    EXPECT_EQ(p->Frames->Count(), 1);
    EXPECT_EQ(p->Frames->FindFrame("Frame0"), nullptr);
    // Frame0 was the main frame, so deleting it leaves the project without one. Other stays
    // current.
    EXPECT_EQ(p->MainFrame, nullptr);
    EXPECT_EQ(p->Frames->Current, other);
    EXPECT_EQ(Outline(Tree()), "Other[0](Button3[1])");
}

TEST_F(FrameListTest, DeletingAControlActsOnTheFrameOfItsNode) {
    ASSERT_EQ(p->Frames->Current, other);
    Click("Panel0", Qt::RightButton);
    // A control node is deleted without a question, on Frame0 although Other is current. The nodes
    // of its children go with it, and one delete undo step is recorded.
    framelistv->DeleteMenu->trigger();
    EXPECT_EQ(frame->Comps.FindDeep("Panel0"), nullptr);
    EXPECT_EQ(Tree()->FindNode("Panel0"), nullptr);
    EXPECT_EQ(Tree()->FindNode("Button0"), nullptr);
    EXPECT_EQ(p->Undo->Get(0)->Kind, kUndoDelete);
    EXPECT_TRUE(prompter.confirmations.empty());
    EXPECT_EQ(other->Comps.Count(), 1);
}

TEST_F(FrameListTest, ARightClickActsOnTheNodeUnderItExpanderIncluded) {
    Click("Button1");
    ASSERT_TRUE(Item("Panel0")->isExpanded());
    // Button1 is selected, but the right click on Panel0's arrow makes the command act on Panel0.
    RightClickAndChoose(Expander("Panel0"), "Delete");
    EXPECT_EQ(frame->Comps.FindDeep("Panel0"), nullptr);
    EXPECT_NE(frame->Comps.FindDeep("Button1"), nullptr);
    EXPECT_TRUE(prompter.confirmations.empty());

    // A frame's expander: the question is about that frame, which stays
    // unfolded.
    prompter.confirmAnswers = {false};
    RightClickAndChoose(Expander("Other"), "Delete");
    ASSERT_EQ(prompter.confirmations.size(), 1u);
    EXPECT_EQ(prompter.confirmations[0].substr(0, 13), "Delete Frame|");
    EXPECT_EQ(p->Frames->Count(), 2);
    EXPECT_TRUE(Item("Other")->isExpanded());

    // Where no node is, the commands do nothing, whatever was selected.
    Click("Button1");
    const QPoint below(20, Tree()->viewport()->height() - 4);
    // Asserted so the clicks below surely hit empty space.
    ASSERT_EQ(Tree()->itemAt(below), nullptr);
    RightClickAndChoose(below, "Delete");
    RightClickAndChoose(below, "Properties");
    EXPECT_NE(frame->Comps.FindDeep("Button1"), nullptr);
    EXPECT_EQ(prompter.confirmations.size(), 1u);
    // Neither Delete nor Properties acted here: no form was run and the property sheet stayed
    // hidden.
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(propf->isVisible());
}

TEST_F(FrameListTest, NodesShowTheMainFrameAndTheirNamesAsTooltips) {
    auto icon = [this](const std::string& text) { return Item(text)->icon(0).pixmap(16, 16).toImage(); };
    // Made while the window is open: no refill.
    env->DeleteFrame("Other");
    env->DeleteFrame("Frame0");
    ASSERT_EQ(Tree()->ChildCount(nullptr), 0);
    env->NewFrame("A");
    env->NewFrame("B");
    const std::string button = Place("Button")->Name;
    EXPECT_EQ(Outline(Tree()), "A[2],B[0](" + button + "[1])");
    const QImage mainIcon = icon("A"), frameIcon = icon("B"), controlIcon = icon(button);
    EXPECT_FALSE(mainIcon.isNull());
    EXPECT_NE(mainIcon, frameIcon);
    EXPECT_NE(controlIcon, frameIcon);

    framepropf->FrameNode = Tree()->FindNode("B");
    framepropf->FormShow();
    framepropf->mn->setChecked(true);
    // With mn checked, this click makes B the main frame, so A and B swap images.
    framepropf->SpeedButton3Click();
    EXPECT_EQ(Outline(Tree()), "A[0],B[2](" + button + "[1])");
    EXPECT_EQ(icon("A"), frameIcon);
    EXPECT_EQ(icon("B"), mainIcon);

    // Opened again: the window's refill shows the same.
    TempDir dir;
    const std::string file = (dir.path() / "p.wfpr").string();
    WriteProjectFile(p, file);
    // The project is written to a file and read into a fresh environment, so B must be the main
    // frame as stored in the file.
    env = MakeEnvironment();
    p = env->Project;
    ReadProjectFile(p, file);
    framelistv->hide();
    framelistv->show();
    EXPECT_EQ(Outline(Tree()), "A[0],B[2](" + button + "[1])");
    EXPECT_EQ(icon("B"), mainIcon);

    // Resting on a node shows its name.
    const QPoint at = Tree()->visualItemRect(Item("B")).center();
    QHelpEvent tip(QEvent::ToolTip, at, Tree()->viewport()->mapToGlobal(at));
    // The tooltip request is sent straight to the viewport rather than waiting for a hover. The
    // long wait allows for slow tooltip display.
    QCoreApplication::sendEvent(Tree()->viewport(), &tip);
    EXPECT_TRUE(WaitFor([] { return QToolTip::isVisible() && QToolTip::text() == "B"; }, 20000));
    QToolTip::hideText();
}

TEST_F(FrameListTest, MovesChangeTheModelTheTreeAndTheCreationOrder) {
    auto createOrder = [this] {
        const std::string code = Generated();
        // Compares where the two creation calls appear in the generated code.
        return code.find("CreateButton2();") < code.find("CreateButton1();") ? "2,1" : "1,2";
    };
    EXPECT_EQ(createOrder(), "1,2");
    Click("Panel0");
    // Panel0 is already first, so moving it up changes nothing.
    framelistv->SpeedButton2Click();  // the first moves up: nothing
    EXPECT_EQ(Order(frame->Comps), (TStringList{"Panel0", "Button1", "Button2"}));

    Click("Button2");
    // Button2 swaps with Button1 in the model, the tree and the generated creation order, and
    // stays selected.
    framelistv->SpeedButton2->click();
    EXPECT_EQ(Order(frame->Comps), (TStringList{"Panel0", "Button2", "Button1"}));
    EXPECT_EQ(Outline(Tree(), Tree()->FindNode("Frame0")), "Panel0[1](Button0[1]),Button2[1],Button1[1]");
    EXPECT_EQ(Tree()->NodeText(Tree()->Selected()), "Button2");
    EXPECT_EQ(createOrder(), "2,1");

    framelistv->SpeedButton1->click();  // down again
    // The first click moves Button2 back down; the second finds it last and does nothing.
    framelistv->SpeedButton1->click();  // the last: nothing
    EXPECT_EQ(Order(frame->Comps), (TStringList{"Panel0", "Button1", "Button2"}));
    EXPECT_EQ(createOrder(), "1,2");

    // A container moves with its children's nodes.
    Click("Panel0");
    framelistv->SpeedButton1->click();
    // Panel0 moves past Button1 with Button0 still under it.
    EXPECT_EQ(Outline(Tree(), Tree()->FindNode("Frame0")), "Button1[1],Panel0[1](Button0[1]),Button2[1]");

    // A frame node does not move.
    Click("Other");
    framelistv->SpeedButton2->click();
    // Moving the Other node up leaves Frame0 first.
    EXPECT_EQ(Outline(Tree()).substr(0, 9), "Frame0[2]");
}

TEST_F(FrameListTest, PropertiesOpensTheSheetOrFrameProperties) {
    Click("Button3");
    // On a control node, Properties shows the property sheet and runs no form.
    framelistv->MenuItem1->trigger();
    EXPECT_TRUE(propf->isVisible());
    EXPECT_TRUE(ran.empty());

    Click("Frame0", Qt::RightButton);
    // On a frame node, the frame properties form is run for that node, and its frame is made
    // current.
    framelistv->MenuItem1->trigger();
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0], framepropf);
    EXPECT_EQ(framepropf->FrameNode, Tree()->FindNode("Frame0"));
    EXPECT_EQ(p->Frames->Current, frame);
    propf->hide();
}

TEST_F(FrameListTest, DoubleClickingAFrameBringsItsWindowForward) {
    auto* w = static_cast<MemoryDesignWindow*>(frame->GetForm());
    // Both flags are cleared so that only the double click can set them again.
    w->visible = false;
    w->stayOnTop = false;
    Click("Frame0");
    TTreeNode* node = Tree()->FindNode("Frame0");
    const QRect r = Tree()->visualItemRect(TQtTreeView::Item(node));
    QTest::mouseDClick(Tree()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->visible);
    EXPECT_TRUE(w->stayOnTop);
}

}  // namespace
