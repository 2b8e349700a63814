/*
 * Answers the designer's prompts with Qt's standard boxes, each parented to the active window. It
 * provides a message, a yes/no confirmation, a one-line input, and a yes/no question in which
 * closing without either button counts as Cancel.
 */
#include "QtPrompter.h"

#include <QApplication>
#include <QInputDialog>
#include <QPushButton>
#include <QMessageBox>

void QtPrompter::Message(const std::string& text) {
    // The caption is the application name, so messages carry the title set at start-up.
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationName(),
                             QString::fromStdString(text));
}

bool QtPrompter::Confirm(const std::string& caption, const std::string& text) {
    return QMessageBox::question(QApplication::activeWindow(), QString::fromStdString(caption),
                                 QString::fromStdString(text), QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

bool QtPrompter::Input(const std::string& caption, const std::string& prompt, std::string& value) {
    bool ok = false;
    QString answer = QInputDialog::getText(QApplication::activeWindow(), QString::fromStdString(caption),
                                           QString::fromStdString(prompt), QLineEdit::Normal,
                                           QString::fromStdString(value), &ok);
    // value keeps what the caller passed unless the user accepts, so it also serves as the default
    // text.
    if (ok) value = answer.toStdString();
    return ok;
}

TAnswer QtPrompter::Ask(const std::string& caption, const std::string& text) {
    QMessageBox box(QMessageBox::Question, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::NoButton, QApplication::activeWindow());
    QAbstractButton* yes = box.addButton(QMessageBox::Yes);
    QAbstractButton* no = box.addButton(QMessageBox::No);
    box.exec();
    if (box.clickedButton() == yes) return TAnswer::Yes;
    if (box.clickedButton() == no) return TAnswer::No;
    // Neither button was clicked, so the box was closed some other way.
    return TAnswer::Cancel;
}
