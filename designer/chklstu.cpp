/*
 * A modal chooser of checkable options. Execute fills the list and checks each option whose text,
 * with its bars removed, occurs in the current value. After the dialog closes, the texts of the
 * checked options are collected into CheckedText, and Value strips one leading bar from that text.
 */
#include "chklstu.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "FormSupport.h"

Tchklist* chklist = nullptr;

namespace {

// By substring and without letter case, so an option is also checked when
// it is only part of a longer word of the value.
bool Preselected(const std::string& option, const std::string& value) {
    // An option written as |ABC is searched for as ABC, and an option made only of bars is never
    // checked.
    const std::string bare = RemoveChar(option, '|');
    if (bare.empty()) return false;
    int position = 1;
    return FindTextFrom(value, bare, position) != kErrorMarker;
}

}  // namespace

Tchklist::Tchklist(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Values ");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    lb = new QListWidget(this);
    lb->setObjectName("lb");
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(lb);
    resize(260, 360);
}

bool Tchklist::Execute(const TStringList& options, const std::string& value) {
    lb->clear();
    for (const std::string& option : options) {
        auto* item = new QListWidgetItem(QString::fromStdString(Trim(option)), lb);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // The same trimmed text is shown and searched for, so stray spaces in an option affect
        // neither.
        item->setCheckState(Preselected(Trim(option), value) ? Qt::Checked : Qt::Unchecked);
    }
    const int result = RunModal(*this);
    CheckedText.clear();
    for (int i = 0; i < lb->count(); ++i)
        if (lb->item(i)->checkState() == Qt::Checked) CheckedText += lb->item(i)->text().toStdString();
    return result == QDialog::Accepted;
}

std::string Tchklist::Value() const {
    // Example: |A|B becomes A|B. An empty text stays empty, and a text with no leading bar is
    // returned as it is.
    return !CheckedText.empty() && CheckedText[0] == '|' ? CheckedText.substr(1) : CheckedText;
}
