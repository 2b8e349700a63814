// The "Compiler settings" dialog: the six settings of "compconfg.cfg" and the
// run parameters of Run Program (kept for the run only).
#pragma once

#include <QDialog>

#include "StrUtils.h"
#include "BuildCommand.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Tcompsetf : public QDialog {
    Q_OBJECT
public:
    explicit Tcompsetf(QWidget* parent = nullptr);
    ~Tcompsetf() override;

    QLineEdit* extracommands;
    QLineEdit* outputfolder;
    QLineEdit* addinclpath;
    QLineEdit* addlibrpath;
    QPlainTextEdit* linklibrs;
    QCheckBox* statlink;
    QLineEdit* prparams;
    QPushButton* Button1;  // "Save"
    QPushButton* Button2;  // "Cancel"

    // The fields from the settings' lines (missing lines give their defaults).
    void Fill(const TStringList& settings);
    void FormShow();
    void Button1Click();
    void Button2Click();

    TStringList LibraryLines() const;
    // What a build takes from the fields.
    CompilerOptions Options() const;

protected:
    void showEvent(QShowEvent* event) override;
};

extern Tcompsetf* compsetf;
