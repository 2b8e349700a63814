/*
 * Edits the compiler settings in a dialog. A show started by the program fills the fields from the
 * shared compsettings list, with defaults for missing lines, and drops blank library lines. Save
 * builds the six lines from the fields in their fixed order, stores them in compsettings and
 * writes the settings file. Options reads what a build needs straight from the widgets, saved or
 * not.
 */
#include "compsetu.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

#include "Guarded.h"
#include "CompilerSettings.h"

Tcompsetf* compsetf = nullptr;

namespace {
// Reads the standard string as UTF-8.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// A line is blank when every code unit is 32 or below (spaces and control characters); an empty
// line is blank.
bool Blank(const QString& line) {
    for (QChar c : line)
        if (c.unicode() > 32) return false;
    return true;
}
}  // namespace

Tcompsetf::Tcompsetf(QWidget* parent) : QDialog(parent) {
    compsetf = this;
    setObjectName("compsetf");
    setWindowTitle("Compiler settings");
    auto* form = new QFormLayout(this);
    extracommands = new QLineEdit(this);
    outputfolder = new QLineEdit(this);
    addinclpath = new QLineEdit(this);
    addlibrpath = new QLineEdit(this);
    // Disabled and read-only, so Save writes their shown values back unchanged.
    for (QLineEdit* shownOnly : {outputfolder, addinclpath, addlibrpath}) {
        shownOnly->setEnabled(false);
        shownOnly->setReadOnly(true);
    }
    linklibrs = new QPlainTextEdit(this);
    statlink = new QCheckBox("Static Linking", this);
    prparams = new QLineEdit(this);
    form->addRow("Extra Commands :", extracommands);
    form->addRow("Output Folder :", outputfolder);
    form->addRow("Include Path :", addinclpath);
    form->addRow("Library Path :", addlibrpath);
    form->addRow("Linking Librarys :", linklibrs);
    form->addRow(QString(), statlink);
    form->addRow("Executable param line :", prparams);
    auto* buttons = new QHBoxLayout;
    Button1 = new QPushButton("Save", this);
    Button2 = new QPushButton("Cancel", this);
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    form->addRow(buttons);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    resize(474, 290);
    move(713, 233);
}

Tcompsetf::~Tcompsetf() {
    if (compsetf == this) compsetf = nullptr;
}

void Tcompsetf::Fill(const TStringList& settings) {
    extracommands->setText(Q(CompilerSetting(settings, kExtraOptionsLine)));
    outputfolder->setText(Q(CompilerSetting(settings, kOutputFolderLine)));
    addinclpath->setText(Q(CompilerSetting(settings, kIncludePathLine)));
    addlibrpath->setText(Q(CompilerSetting(settings, kLibraryPathLine)));
    QStringList pieces;
    // Each "*"-separated piece becomes one line of the memo; the empty piece after a final "*"
    // gives an empty last line, which FormShow drops.
    for (const auto& piece : SplitLibraries(CompilerSetting(settings, kLibrariesLine))) pieces << Q(piece);
    linklibrs->setPlainText(pieces.join('\n'));
    statlink->setChecked(CompilerSetting(settings, kStaticLinkLine) == "TRUE");
}

void Tcompsetf::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only shows made by the program refill the fields. A spontaneous show from the window system,
    // such as a restore, keeps the user's unsaved edits.
    if (!event->spontaneous()) FormShow();
}

void Tcompsetf::FormShow() {
    Fill(compsettings);
    QStringList kept;
    // Drops blank library lines, including the empty one left by a final "*", before the user sees
    // the list.
    for (const QString& line : linklibrs->toPlainText().split('\n'))
        if (!Blank(line)) kept << line;
    linklibrs->setPlainText(kept.join('\n'));
}

void Tcompsetf::Button1Click() {
    Guarded([this] {
        TStringList settings;
        settings.push_back(extracommands->text().toStdString());
        settings.push_back(outputfolder->text().toStdString());
        settings.push_back(addinclpath->text().toStdString());
        settings.push_back(addlibrpath->text().toStdString());
        settings.push_back(JoinLibraries(LibraryLines()));
        settings.push_back(statlink->isChecked() ? "TRUE" : "FALSE");
        // The push order must follow CompilerSettingLine, since the lines are read back by index.
        compsettings = settings;
        // If saving throws, compsettings already holds the new values and accept is not reached,
        // so the dialog stays open.
        SaveCompilerSettings(compsettings, CompilerSettingsFile());
        accept();
    });
}

void Tcompsetf::Button2Click() { reject(); }

TStringList Tcompsetf::LibraryLines() const {
    TStringList lines;
    // Splitting an empty text would give one empty line, which JoinLibraries would save as a lone
    // "*".
    if (linklibrs->toPlainText().isEmpty()) return lines;  // an empty memo has no lines
    // Lines are taken as typed, blank ones included: "a\nb" gives "a" and "b" and is saved as
    // "a*b*".
    for (const QString& line : linklibrs->toPlainText().split('\n')) lines.push_back(line.toStdString());
    return lines;
}

CompilerOptions Tcompsetf::Options() const {
    CompilerOptions options;
    options.extra = extracommands->text().toStdString();
    options.libraries = LibraryLines();
    options.staticLink = statlink->isChecked();
    return options;
}
