#include "resourceu.h"

#include <Qsci/qsciscintilla.h>

#include <QFontDatabase>

#include "FormSupport.h"
#include "FrameWinClasses.h"

Tresf* resf = nullptr;

namespace {
constexpr int kNumberMargin = 0;

TwfProject* CurrentProject() { return enviroment ? enviroment->Project : nullptr; }
}  // namespace

Tresf::Tresf(QWidget* parent) : QWidget(parent) {
    SetUpForm(this, "Resource", true);
    setGeometry(1300, 600, 600, 400);
    synedit = FillForm(this, new QsciScintilla(this), "synedit");
    synedit->setUtf8(true);
    const QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    synedit->setFont(mono);
    synedit->setMarginsFont(mono);
    synedit->setMarginType(kNumberMargin, QsciScintilla::NumberMargin);
    synedit->setMarginWidth(kNumberMargin, "00000");
    synedit->setMarginLineNumbers(kNumberMargin, true);
    connect(synedit, &QsciScintilla::textChanged, this, [this] { EditorChanged(); });
    ShowProjectScript();
}

std::string Tresf::EditorText() const {
    const long length = synedit->SendScintilla(QsciScintilla::SCI_GETTEXTLENGTH);
    std::string bytes(static_cast<size_t>(length) + 1, '\0');
    synedit->SendScintilla(QsciScintilla::SCI_GETTEXT, static_cast<unsigned long>(length + 1), bytes.data());
    bytes.resize(static_cast<size_t>(length));
    return bytes;
}

void Tresf::ShowProjectScript() {
    const TwfProject* project = CurrentProject();
    const std::string text = project ? project->ResourceScript : std::string();
    if (EditorText() == text) return;
    loading_ = true;
    synedit->SendScintilla(QsciScintilla::SCI_CLEARALL);
    // Appended with its length, so bytes that are not UTF-8 stay as they are.
    synedit->SendScintilla(QsciScintilla::SCI_APPENDTEXT, static_cast<unsigned long>(text.size()), text.data());
    synedit->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    loading_ = false;
}

void Tresf::EditorChanged() {
    if (loading_) return;
    if (TwfProject* project = CurrentProject()) project->ResourceScript = EditorText();
}
