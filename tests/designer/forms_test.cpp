// The designer's windows: made once each with their captions, and the
// environment of the first showing reaching the views of the others.
#include <QWidget>
#include <filesystem>
#include <string>

#include "DesignerFixture.h"
#include "FrameWinClasses.h"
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

}  // namespace
