// The designer's windows: made once each with their captions, the
// environment of the first showing reaching the views of the others, how
// questions and modal windows are set up to stand above the design windows,
// and the keys and places of the modeless ones.
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <filesystem>
#include <functional>
#include <string>

#include "DesignerFixture.h"
#include "FormSupport.h"
#include "FrameWinClasses.h"
#include "QtDesignWindow.h"
#include "QtFileChooser.h"
#include "QtPrompter.h"
#include "QtListBox.h"
#include "QtPropertyGrid.h"
#include "QtTreeView.h"
#include "WidgetTest.h"
#include "aboutu.h"
#include "chklstu.h"
#include "compoutputu.h"
#include "compsetu.h"
#include "dbgcodeu.h"
#include "editoru.h"
#include "fileslistu.h"
#include "framechmen.h"
#include "framelistviewu.h"
#include "framepropu.h"
#include "iconsu.h"
#include "mainu.h"
#include "mitempu.h"
#include "mmainudu.h"
#include "popupmen.h"
#include "procsu.h"
#include "propsheetu.h"
#include "resourceu.h"
#include "selectmenuu.h"
#include "specsu.h"
#include "strlstu.h"
#include "tabsmanagementu.h"

namespace fs = std::filesystem;

namespace {

struct FormCase {
    QWidget* (*instance)();
    const char* className;
    const char* caption;
    bool staysOnTop;
};

template <class T, T** p>
QWidget* Get() {
    return *p;
}

const FormCase kForms[] = {
    {Get<Tmainf, &mainf>, "Tmainf", "Quorvel", false},
    {Get<Tmmainud, &mmainud>, "Tmmainud", "Main Menu", true},
    {Get<Tframelistv, &framelistv>, "Tframelistv", "Frame List", true},
    {Get<Tpropf, &propf>, "Tpropf", "Properties", true},
    {Get<Tframepropf, &framepropf>, "Tframepropf", "Frame Properties", true},
    {Get<Ttabsmanf, &tabsmanf>, "Ttabsmanf", "Tabs Manager", true},
    {Get<Tpopmen, &popmen>, "Tpopmen", "Available Menus", true},
    {Get<Tframechmf, &framechmf>, "Tframechmf", "choose", false},
    {Get<Tmitemp, &mitemp>, "Tmitemp", "Properties", false},
    {Get<Tselectmenuf, &selectmenuf>, "Tselectmenuf", "Select Menu", true},
    {Get<Tprocsf, &procsf>, "Tprocsf", "Extra Functions", true},
    {Get<Ticonsf, &iconsf>, "Ticonsf", "Application Icon", true},
    {Get<Tdbgcodef, &dbgcodef>, "Tdbgcodef", "dbgcodef", true},
    {Get<Tresf, &resf>, "Tresf", "Resource", true},
    {Get<Tchklist, &chklist>, "Tchklist", "Values ", true},
    {Get<Tstrlistf, &strlistf>, "Tstrlistf", "String List", true},
    {Get<Tfilelistf, &filelistf>, "Tfilelistf", "File List", true},
    {Get<Tspecsf, &specsf>, "Tspecsf", "Specs", true},
    {Get<Tabout, &about>, "Tabout", "About", false},
    {Get<Teditorf, &editorf>, "Teditorf", "Editor", false},
    {Get<Tcompsetf, &compsetf>, "Tcompsetf", "Compiler settings", false},
    {Get<Tcompoutputf, &compoutputf>, "Tcompoutputf", "Compiler Messages", false},
};

class FormsTest : public DesignerFixture {
protected:
    void SetUp() override {
        DesignerFixture::SetUp();
        CreateForms();
    }
};

TEST_F(FormsTest, EveryWindowExistsOnceWithItsCaptionAndNoneIsShown) {
    for (const FormCase& c : kForms) {
        QWidget* w = c.instance();
        ASSERT_NE(w, nullptr) << c.className;
        EXPECT_STREQ(w->metaObject()->className(), c.className);
        EXPECT_EQ(w->windowTitle().toStdString(), c.caption) << c.className;
        EXPECT_TRUE(w->isWindow()) << c.className;
        EXPECT_EQ(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.staysOnTop) << c.className;
        EXPECT_FALSE(w->isVisible()) << c.className;
    }
    EXPECT_TRUE(framechmf->windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST_F(FormsTest, FreeingClearsEveryInstance) {
    FreeForms();
    for (const FormCase& c : kForms) EXPECT_EQ(c.instance(), nullptr) << c.className;
    CreateForms();  // for TearDown
}

TEST_F(FormsTest, FirstShowingMakesAnEnvironmentOnTheOtherWindowsViewsAndNoFrame) {
    mainf->show();
    ASSERT_NE(enviroment, nullptr);
    EXPECT_EQ(enviroment->Tree, static_cast<ITreeView*>(framelistv->framelv));
    EXPECT_EQ(enviroment->Props, static_cast<IPropertyGrid*>(propf->properties));
    EXPECT_EQ(enviroment->ProcList, static_cast<IListBox*>(procsf->proclist));
    EXPECT_NE(enviroment->Windows, nullptr);
    EXPECT_EQ(enviroment->Project->Frames->Count(), 0);
    EXPECT_GT(enviroment->Project->Cntrls->Count(), 0);
    EXPECT_TRUE(prompter.messages.empty());
}

// How a modal window was set up when it showed.
struct ModalSeen {
    std::string caption;
    bool onTop = false;
    bool wholeApplication = false;
    bool parentless = false;
};

// Runs open and closes the modal window it shows.
ModalSeen OpenedModal(const std::function<void()>& open) {
    ModalSeen seen;
    WithModal(open, [&](QWidget* w) {
        seen = {w->windowTitle().toStdString(), w->windowFlags().testFlag(Qt::WindowStaysOnTopHint),
                w->windowModality() == Qt::ApplicationModal, w->parentWidget() == nullptr};
    });
    return seen;
}

// The design windows stay on top of the others, so every question, message
// box and modal window stays on top as well and belongs to the whole
// designer: a window manager keeps it above them, whichever window is raised.
TEST_F(FormsTest, QuestionsAndModalWindowsStandAboveTheDesignWindows) {
    mainf->show();
    QtPrompter boxes;
    TQtFileChooser files;
    std::string text;
    std::vector<std::string> chosen;
    struct Case {
        std::string caption;
        std::function<void()> open;
    };
    const Case cases[] = {
        {QApplication::applicationName().toStdString(), [&] { boxes.Message("a message"); }},
        {"Close Program", [&] { boxes.Confirm("Close Program", "Sure?"); }},
        {"Frame Name", [&] { boxes.Input("Frame Name", "A name", text); }},
        {"Close Project ?", [&] { boxes.Ask("Close Project ?", "Sure?"); }},
        {"Open", [&] { files.Open(TFileDialog{}, false, chosen); }},
        {"Compiler settings", [&] { editorf->SpeedButton8Click(); }},
        {"About", [&] { mainf->MenuItem23Click(); }},
        {"Application Icon", [&] { mainf->MenuItem24Click(); }},
        {"Values ", [&] { chklist->Execute({"|A", "|B"}, "A"); }},
    };
    for (const Case& c : cases) {
        const ModalSeen seen = OpenedModal(c.open);
        EXPECT_EQ(seen.caption, c.caption);
        EXPECT_TRUE(seen.onTop) << c.caption;
        EXPECT_TRUE(seen.wholeApplication) << c.caption;
        EXPECT_TRUE(seen.parentless) << c.caption;
    }
}

// A box or modal window the designer waits on, minimised as a window
// manager offers it, comes back at once, in front and active: else the
// designer would wait on a window nobody sees.
TEST_F(FormsTest, AMinimisedQuestionOrModalWindowComesBackAtOnce) {
    KeepModalInFront();
    mainf->show();
    QtPrompter boxes;
    TQtFileChooser files;
    std::string text;
    std::vector<std::string> chosen;
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"Close Program", [&] { boxes.Confirm("Close Program", "Sure?"); }},
        {"Frame Name", [&] { boxes.Input("Frame Name", "A name", text); }},
        {"Open", [&] { files.Open(TFileDialog{}, false, chosen); }},
        {"About", [&] { mainf->MenuItem23Click(); }},
    };
    for (const auto& [caption, open] : cases) {
        bool back = false;
        WithModal(open, [&](QWidget* w) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(w)) << caption;
            w->setWindowState(w->windowState() | Qt::WindowMinimized);
            back = WaitFor([&] { return !w->isMinimized() && w->isVisible() && QApplication::activeWindow() == w; });
        });
        EXPECT_TRUE(back) << caption;
    }
}

// A window of the designer made active while the file chooser is open (the
// window manager does so on a click) gives the activation back: the
// chooser's focus stays in its name field, typing goes on there, and the
// first Escape closes it.
TEST_F(FormsTest, AnotherWindowMadeActiveLeavesTheChoosersFocusWhereItWas) {
    KeepModalInFront();
    TQtDesignWindow design;
    design.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&design));
    // Whether the design window has been made active.
    struct ActivationSeen : QObject {
        bool seen = false;
        bool eventFilter(QObject*, QEvent* event) override {
            seen = seen || event->type() == QEvent::WindowActivate;
            return false;
        }
    } activation;
    design.installEventFilter(&activation);
    TQtFileChooser files;
    std::vector<std::string> chosen;
    QString typed;
    bool closedByEscape = false;
    auto type = [](QString text) {
        for (QChar c : text) QTest::keyClick(QGuiApplication::focusWindow(), c.toLatin1());
    };
    WithModal([&] { files.Open(TFileDialog{}, false, chosen); },
              [&](QWidget* w) {
                  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
                  auto* name = w->findChild<QLineEdit*>("fileNameEdit");
                  ASSERT_NE(name, nullptr);
                  ASSERT_EQ(QApplication::focusWidget(), name);
                  type("ab");
                  design.activateWindow();
                  EXPECT_TRUE(WaitFor([&] {
                      return activation.seen && QApplication::activeWindow() == w &&
                             QApplication::focusWidget() == name;
                  }));
                  type("c");
                  typed = name->text();
                  QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
                  closedByEscape = !w->isVisible();
              });
    EXPECT_EQ(typed, "abc");
    EXPECT_TRUE(closedByEscape);
}

// While another program is the active one, the windows that stay on top let
// it over them; the window system hears of it, the widgets keep their flags.
TEST_F(FormsTest, WindowsStayOnTopOnlyWhileTheDesignerIsActive) {
    propf->show();
    mainf->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(propf));
    ApplyOnTopState(Qt::ApplicationInactive);
    EXPECT_FALSE(propf->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(propf->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(propf->isVisible());
    ApplyOnTopState(Qt::ApplicationActive);
    EXPECT_TRUE(propf->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(mainf->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(FormsTest, EscapeClosesTheModelessLists) {
    for (QWidget* list : {static_cast<QWidget*>(procsf), static_cast<QWidget*>(framelistv),
                          static_cast<QWidget*>(popmen)}) {
        ShowForm(list);
        ASSERT_TRUE(QTest::qWaitForWindowActive(list)) << list->windowTitle().toStdString();
        QWidget* focused = list->focusWidget() ? list->focusWidget() : list;
        QTest::keyClick(focused, Qt::Key_Escape);
        EXPECT_FALSE(list->isVisible()) << list->windowTitle().toStdString();
    }
}

}  // namespace
