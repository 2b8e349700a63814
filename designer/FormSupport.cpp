#include "FormSupport.h"

#include <QDialog>
#include <charconv>

#include "Limits.h"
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

TNumberCheck ParseCoordinate(const std::string& text, int& value) {
    const std::string t = Trim(text);
    const char* b = t.data();
    const char* e = b + t.size();
    if (b != e && *b == '+') ++b;
    long long v = 0;
    const auto [end, ec] = std::from_chars(b, e, v);
    if (b == e || end != e) return TNumberCheck::NotANumber;
    if (ec == std::errc::result_out_of_range || v < -kMaxCoordinate || v > kMaxCoordinate)
        return TNumberCheck::OutOfRange;
    if (ec != std::errc()) return TNumberCheck::NotANumber;
    value = static_cast<int>(v);
    return TNumberCheck::Ok;
}

std::string OutOfRangeMessage(const std::string& what) {
    return what + " must lie between " + std::to_string(-kMaxCoordinate) + " and " + std::to_string(kMaxCoordinate) +
           ".";
}
