/*
 * Open and Save each build a parentless Qt file dialog on the stack, let Prepare make it modal,
 * non-native, titled, filtered and set to its starting folder and file, then exec it and copy the
 * chosen paths out. QtFilterText turns the pipe-separated filter into Qt's own form, and Prepare
 * uses it. Save uses SaveDialog, which holds the dialog open while the typed name fails
 * SavableFileName.
 */
#include "QtFileChooser.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QStringList>

#include "ModalWindows.h"

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

// Parentless, as the prompter's boxes: above every window of the designer.
void Prepare(QFileDialog& box, const TFileDialog& dialog) {
    PrepareModal(box);
    box.setOption(QFileDialog::DontUseNativeDialog, true);
    if (!dialog.Caption.empty()) box.setWindowTitle(Text(dialog.Caption));
    const QString filter = QtFilterText(dialog.Filter);
    if (!filter.isEmpty()) box.setNameFilter(filter);
    std::string ext = dialog.DefaultExt;
    // A leading dot is stripped, so a DefaultExt of ".wfpr" or "wfpr" both give the suffix wfpr.
    if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
    box.setDefaultSuffix(Text(ext));
    if (!dialog.InitialDir.empty()) box.setDirectory(Text(dialog.InitialDir));
    if (!dialog.FileName.empty()) box.selectFile(Text(dialog.FileName));
}

// Qt would save a name typed with double quotes under one piece of it, in
// the folder the dialog shows: such a name is refused as it is typed, and
// the dialog stays open for another.
class SaveDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    void accept() override {
        // The name is read from the dialog's own line edit, found by its object name; if none is
        // found, nothing is checked and the dialog accepts as usual.
        const auto* name = findChild<QLineEdit*>("fileNameEdit");
        if (name && !SavableFileName(name->text().toStdString())) return;
        QFileDialog::accept();
    }
};

}  // namespace

QString QtFilterText(const std::string& filter) {
    QStringList parts;
    for (const auto& [description, masks] : FilterPairs(filter)) {
        // A pair with neither a description nor masks adds no filter at all.
        if (description.empty() && masks.empty()) continue;
        QStringList patterns;
        // Masks are split on ';', trimmed and joined by spaces: "*.c;*.h" becomes "*.c *.h", and
        // empty pieces are dropped. A description with no masks is listed on its own.
        for (const QString& mask : Text(masks).split(';', Qt::SkipEmptyParts)) patterns << mask.trimmed();
        parts << (patterns.isEmpty() ? Text(description) : Text(description) + " (" + patterns.join(' ') + ")");
    }
    return parts.join(";;");
}

bool TQtFileChooser::Open(const TFileDialog& dialog, bool multiple, std::vector<std::string>& files) {
    QFileDialog box;
    Prepare(box, dialog);
    box.setAcceptMode(QFileDialog::AcceptOpen);
    box.setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    // On cancel, files keeps what it held; it is cleared only once the dialog is accepted.
    if (box.exec() != QDialog::Accepted) return false;
    files.clear();
    for (const QString& f : box.selectedFiles()) files.push_back(f.toStdString());
    // An accepted dialog that selected nothing still answers false.
    return !files.empty();
}

bool TQtFileChooser::Save(const TFileDialog& dialog, std::string& file) {
    SaveDialog box;
    Prepare(box, dialog);
    box.setAcceptMode(QFileDialog::AcceptSave);
    box.setFileMode(QFileDialog::AnyFile);
    // A cancel, or an accept with no selected file, leaves file untouched.
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return false;
    file = box.selectedFiles().first().toStdString();
    return true;
}
