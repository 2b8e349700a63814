#include "FormSupport.h"

#include <QDialog>

#include "Prompter.h"
#include "StrUtils.h"
#include "XmlText.h"

namespace {

ModalRunner& Runner() {
    static ModalRunner runner;
    return runner;
}

}  // namespace

int RunModal(QDialog& dialog) {
    if (Runner()) return Runner()(dialog);
    return dialog.exec();
}

void SetModalRunner(ModalRunner runner) { Runner() = std::move(runner); }

bool SavableText(const std::string& what, const std::string& text) {
    const size_t at = FirstUnsavableByte(text);
    if (at == std::string::npos) return true;
    ShowMessage(what + " cannot be saved in the project file: it holds " + DescribeUnsavable(text, at) + ".");
    return false;
}
