// Quorvel: the designer's entry point. No command line is read.
#include <QApplication>

#include "QtPrompter.h"
#include "mainu.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quorvel");
    QtPrompter prompter;
    SetPrompter(&prompter);
    Tmainf mainf;
    mainf.show();
    int code = app.exec();
    SetPrompter(nullptr);
    return code;
}
