// Quorvel: the designer's entry point. No command line is read.
#include <QApplication>

#include "QtFileChooser.h"
#include "QtPrompter.h"
#include "mainu.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quorvel");
    QtPrompter prompter;
    SetPrompter(&prompter);
    TQtFileChooser chooser;
    SetFileChooser(&chooser);
    int code = 0;
    {
        Tmainf mainf;
        mainf.show();
        code = app.exec();
    }
    SetFileChooser(nullptr);
    SetPrompter(nullptr);
    return code;
}
