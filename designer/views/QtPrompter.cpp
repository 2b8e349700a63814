/*
 * Each method builds a Qt message or input box on the stack, hands it to RunModal and maps what
 * comes back to the interface's answer: a bool, an edited value or a TAnswer. Message uses the
 * application's name as its title.
 */
#include "QtPrompter.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "ModalWindows.h"

// The boxes have no parent window: they belong to the whole designer and
// stand above all of its windows (RunModal), wherever the command came from.

void QtPrompter::Message(const std::string& text) {
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), QString::fromStdString(text),
                    QMessageBox::Ok);
    // The result is not read, because the box offers only OK.
    RunModal(box);
}

bool QtPrompter::Confirm(const std::string& caption, const std::string& text) {
    QMessageBox box(QMessageBox::Question, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No);
    // Any result other than Yes counts as no, including a closed box.
    return RunModal(box) == QMessageBox::Yes;
}

bool QtPrompter::Input(const std::string& caption, const std::string& prompt, std::string& value) {
    QInputDialog box;
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(QString::fromStdString(caption));
    box.setLabelText(QString::fromStdString(prompt));
    box.setTextValue(QString::fromStdString(value));
    // On cancel, value keeps the text it came in with.
    if (RunModal(box) != QDialog::Accepted) return false;
    value = box.textValue().toStdString();
    return true;
}

TAnswer QtPrompter::Ask(const std::string& caption, const std::string& text) {
    QMessageBox box(QMessageBox::Question, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::NoButton);
    // The buttons are added one at a time, so the clicked one can be compared with them
    // afterwards.
    QAbstractButton* yes = box.addButton(QMessageBox::Yes);
    QAbstractButton* no = box.addButton(QMessageBox::No);
    RunModal(box);
    if (box.clickedButton() == yes) return TAnswer::Yes;
    if (box.clickedButton() == no) return TAnswer::No;
    // When clickedButton is neither Yes nor No, the answer is Cancel.
    return TAnswer::Cancel;
}
