// The project file (".wfpr"): XML written as text lines without an XML
// library, every line followed by CR LF, no byte-order mark, no declaration.
// Also the small conversions that the reader shares.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "FrameWinClasses.h"

// A project holding what a project file cannot carry (a NUL, bytes that are
// not UTF-8, characters XML forbids, numbers beyond what the reader takes,
// nesting deeper than kMaxNesting). Raised while the lines are made, so no
// file is touched; the text names the frame, control or menu item and the field.
class ProjectSaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "&" -> "&#38;", then "<" -> "&#60;", then '"' -> "&#34;".
std::string XmlEscape(const std::string& text);
// XmlEscape, then tab, CR and LF as "&#9;", "&#13;", "&#10;", so that they
// survive the reader's attribute-value normalisation.
std::string XmlEscapeAttr(const std::string& text);
// key + " = " + '"' + value + '"' + " "; the value is taken as given.
std::string XmlAttr(const std::string& key, const std::string& value);

std::string BoolToText(bool flag);
// SameName(text, "true").
bool TextToBool(const std::string& text);
// 0..6 -> "string" ... "cntrlist"; any other kind -> "string".
std::string VarKindToText(int32_t kind);
// The kind word compared with SameName; a word outside the seven answers
// fallback.
int32_t TextToVarKind(const std::string& text, int32_t fallback = kVarString);

// A frame colour: its name when it has one ("clWhite"), else "$" and the
// value as 8 upper-case hexadecimal digits ("$00F0F0F0").
std::string ColorToText(TColor color);
// The colour of a name of that table (any letter case); false otherwise.
bool ColorFromName(const std::string& name, TColor& color);

// Adds to a control every variable of its definition that it lacks.
void MergeDefinitionVars(Tcomp* control);

std::string TabInstanceLine(int32_t n);
std::string MenuInstanceLine(int32_t n);

// The lines of the whole file, appended in file order. Throw ProjectSaveError.
void WriteProjectTag(TwfProject* project, TStringList& lines);
void WriteNamesTag(TwfProject* project, TStringList& lines);
void WritePopupMenuTag(TwfProject* project, TStringList& lines);
void WriteToolsTag(TwfProject* project, TStringList& lines);
void WriteFrameTag(TWinFrame* frame, TStringList& lines);
void WriteMainMenuTag(TWinMainMenu* menu, TStringList& lines);
void WriteMenuItemTag(const TWinMenuItem* item, TStringList& lines);
void WriteCompTag(Tcomp* control, TStringList& lines);
// Check-list and value-list variables get their choices text joined anew
// from their choices with "," (saving updates the model); an empty last
// choice is followed by one more "," so that reading gives it back.
void WriteUvarsTag(Tcomp* control, TStringList& lines);

// The file's bytes: every line followed by CR LF.
std::string ProjectFileText(TwfProject* project);

// Writes the project file through the safe writer (SafeFile.h); throws
// FileWriteError naming the file when it cannot be written, and the old
// file is then left as it was.
void WriteProjectFile(TwfProject* project, const std::string& fileName);
