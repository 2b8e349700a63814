// The check-list chooser: CheckedText holds the checked options.
#pragma once

#include <QDialog>
#include <string>

#include "StrUtils.h"

class QListWidget;

class Tchklist : public QDialog {
    Q_OBJECT
public:
    explicit Tchklist(QWidget* parent = nullptr);

    // Shows the options (trimmed) modally, those found in value checked;
    // CheckedText then holds the checked texts one after the other, bars
    // kept (empty when none is checked). Answers whether it closed with OK.
    bool Execute(const TStringList& options, const std::string& value);
    // CheckedText as a value: without its leading "|", so it reads as a
    // bit-or expression of the generated code.
    std::string Value() const;

    QListWidget* lb;
    std::string CheckedText;
};

extern Tchklist* chklist;
