#include "DesignerMain.h"

#include <QApplication>
#include <QIcon>

#include "FormSupport.h"
#include "QtFileChooser.h"
#include "QtPrompter.h"
#include "Seams.h"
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

namespace {

template <class Form>
void Make(Form*& instance) {
    instance = new Form();
}

template <class Form>
void Free(Form*& instance) {
    delete instance;
    instance = nullptr;
}

}  // namespace

void CreateForms() {
    ShareStandardIcons();
    Make(mainf);
    Make(mmainud);
    Make(framelistv);
    Make(propf);
    Make(framepropf);
    Make(tabsmanf);
    Make(popmen);
    Make(framechmf);
    Make(mitemp);
    Make(selectmenuf);
    Make(procsf);
    Make(iconsf);
    Make(dbgcodef);
    Make(resf);
    Make(chklist);
    Make(strlistf);
    Make(filelistf);
    Make(specsf);
    Make(about);
    Make(editorf);
    Make(compsetf);
    Make(compoutputf);
    ConnectBuildWindows(*editorf, *compoutputf);
}

void ConnectBuildWindows(Teditorf& editor, Tcompoutputf& messages) {
    editor.Messages = &messages;
    messages.ShowSourcePlace = [&editor](const std::string& fileName, int line, int column) {
        return editor.ShowSourcePlace(fileName, line, column);
    };
}

void FreeForms() {
    Free(mainf);
    Free(compoutputf);
    Free(compsetf);
    Free(editorf);
    Free(about);
    Free(specsf);
    Free(filelistf);
    Free(strlistf);
    Free(chklist);
    Free(resf);
    Free(dbgcodef);
    Free(iconsf);
    Free(procsf);
    Free(selectmenuf);
    Free(mitemp);
    Free(framechmf);
    Free(popmen);
    Free(tabsmanf);
    Free(framepropf);
    Free(propf);
    Free(framelistv);
    Free(mmainud);
}

int DesignerMain(int argc, char** argv) {
    // The designer reads no command line, Qt's own options included: Qt is
    // given the program's name alone (its environment variables, such as
    // QT_QPA_PLATFORM, still apply).
    int qtArgc = argc > 0 ? 1 : 0;
    char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    QApplication app(qtArgc, qtArgv);
    // Only the name: a display name would be appended to every caption.
    QApplication::setApplicationName("Quorvel");
    // The windows show the style's own icons on every desktop: asking the
    // desktop's icon themes first costs the start-up over a thousand file
    // look-ups per icon. (Our resources hold no theme; an empty list would
    // mean the desktop's folders.)
    QIcon::setThemeSearchPaths({QStringLiteral(":/icons")});
    // The boxes and dialogs of the whole run; the modal runner and the
    // detached starter stay unset, so dialogs run exec() and programs start.
    QtPrompter prompter;
    TQtFileChooser chooser;
    TSeams& seams = Tenviroment::Seams();
    seams.SetPrompter(&prompter);
    seams.SetFileChooser(&chooser);
    KeepOnTopWhileActive();
    KeepModalInFront();
    CreateForms();
    // Queued: the first showing may end the program before the loop runs.
    // A control library that was rejected ends it with a failure.
    mainf->EndProgram = [] {
        const int code = QuitRequested() ? 1 : 0;
        QMetaObject::invokeMethod(qApp, [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
    };
    mainf->show();
    const int code = app.exec();
    FreeForms();
    seams.SetFileChooser(nullptr);
    seams.SetPrompter(nullptr);
    return code;
}
