/*
 * Builds a read-only text dialog that stays on top, with no line wrap and both scroll bars always
 * shown. The property sheet fills memo before running it.
 */
#include "specsu.h"

#include <QPlainTextEdit>

#include "FormSupport.h"

Tspecsf* specsf = nullptr;

Tspecsf::Tspecsf(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Specs");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    memo = FillForm(this, new QPlainTextEdit(this), "memo");
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font = memo->font();
    // Text is two points larger than the editor's default size.
    font.setPointSize(font.pointSize() + 2);
    memo->setFont(font);
    resize(480, 360);
}
