/*
 * Keeps a byte editor and the current project's ResourceScript in step. ShowProjectScript loads
 * the script into the editor, and every text change writes the editor's bytes straight back into
 * the project. The loading_ flag keeps that load from being written back as though it were a user
 * edit.
 */
#include "resourceu.h"

#include <QFontDatabase>

#include "FormSupport.h"
#include "FrameWinClasses.h"
#include "SourceEdit.h"

Tresf* resf = nullptr;

namespace {
constexpr int kNumberMargin = 0;
}  // namespace

Tresf::Tresf(QWidget* parent) : QWidget(parent) {
    SetUpForm(this, "Resource", true);
    setGeometry(1300, 600, 600, 400);
    synedit = FillForm(this, new TByteEdit(this), "synedit");
    const QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    synedit->setFont(mono);
    synedit->setMarginsFont(mono);
    synedit->setMarginType(kNumberMargin, QsciScintilla::NumberMargin);
    synedit->setMarginWidth(kNumberMargin, "00000");
    synedit->setMarginLineNumbers(kNumberMargin, true);
    connect(synedit, &QsciScintilla::textChanged, this, [this] { EditorChanged(); });
    ShowProjectScript();
}

std::string Tresf::EditorText() const { return synedit->Bytes(); }

void Tresf::ShowProjectScript() {
    const TwfProject* project = CurrentProject();
    const std::string text = project ? project->ResourceScript : std::string();
    // Text that already matches returns early, without touching the editor.
    if (EditorText() == text) return;
    // Set around LoadBytes so that any textChanged it fires is ignored by EditorChanged.
    loading_ = true;
    synedit->LoadBytes(text);
    loading_ = false;
}

void Tresf::EditorChanged() {
    if (loading_) return;
    if (TwfProject* project = CurrentProject()) project->ResourceScript = EditorText();
}
