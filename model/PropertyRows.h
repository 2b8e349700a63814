// The property sheet's rows of a placed control as one table: each row's
// key, what it shows, how it is edited, whether it is read-only, and what a
// value typed into it does to the control. The environment fills the sheet
// from it and reads the rows again when the control changes elsewhere; the
// sheet writes an edited row back through it, that row only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Views.h"

class Tcomp;
class TwfProject;

// The keys of the fixed rows.
namespace rowkey {
inline constexpr const char* kSpecs = "Specs";
inline constexpr const char* kName = "Name";
inline constexpr const char* kTop = "Top";
inline constexpr const char* kLeft = "Left";
inline constexpr const char* kWidth = "Width";
inline constexpr const char* kHeight = "Height";
inline constexpr const char* kParent = "Parent";
inline constexpr const char* kRealParent = "Real Parent";
inline constexpr const char* kId = "ID";
inline constexpr const char* kPopMenu = "PopMenu";
inline constexpr const char* kToolTip = "ToolTip";
inline constexpr const char* kFuncs = "Funcs";
inline constexpr const char* kCaption = "Caption";
inline constexpr const char* kTabs = "Tabs";
}  // namespace rowkey

// The values of rows whose content another window shows or edits.
inline constexpr const char* kSpecsMarker = "<SPECS>";
inline constexpr const char* kFuncMarker = "<FUNC>";
inline constexpr const char* kTabsMarker = "<TABS>";
inline constexpr const char* kFileListMarker = "<FILELIST>";
inline constexpr const char* kStringListMarker = "<STRINGLIST>";

// A position or size typed into a field: a decimal integer (blanks around
// it allowed) within the coordinates a project file holds.
enum class TNumberCheck { Ok, NotANumber, OutOfRange };
TNumberCheck ParseCoordinate(const std::string& text, int& value);
// The messages of the two refusals; what names the field.
inline constexpr const char* kConversionMessage = "Error converting value from string to number.";
std::string OutOfRangeMessage(const std::string& what);

// What writing a row did.
enum class TRowWrite {
    Done,     // the control has what the row should show now
    Refused,  // refused with a message; the row keeps the text as typed
};

// One entry of the table. A fixed row has its key; the rows of user
// variables are keyed by the variable's name (var is its index in the
// control's Vars, -1 for a fixed row).
struct TRowSpec {
    const char* Key;
    TRowEditor Editor;
    // Whether the control has the row; null: every control has it.
    bool (*Has)(const Tcomp& c, const TwfProject* project);
    // Null: never read-only.
    bool (*ReadOnly)(const Tcomp& c);
    std::string (*Read)(const Tcomp& c, int32_t var);
    // Null: the row changes nothing and shows the control again.
    TRowWrite (*Write)(Tcomp& c, int32_t var, const std::string& text, std::string& message);
};

class TPropertyRow {
public:
    TPropertyRow(const TRowSpec* spec, int32_t var) : spec_(spec), var_(var) {}

    std::string Key(const Tcomp& c) const;
    // The text the row shows for the control as it is now.
    std::string Read(const Tcomp& c) const { return spec_->Read(c, var_); }
    TRowEditor Editor() const { return spec_->Editor; }
    bool ReadOnly(const Tcomp& c) const { return spec_->ReadOnly && spec_->ReadOnly(c); }
    // Writes the text into the control; message says why when it is refused.
    TRowWrite Write(Tcomp& c, const std::string& text, std::string& message) const;
    // The index of the row's user variable in the control's Vars, or -1.
    int32_t Var() const { return var_; }

private:
    const TRowSpec* spec_;
    int32_t var_;
};

// The control's rows in the sheet's order: the fixed rows, one row per user
// variable of a known kind, and last the "Tabs" row of a tab control whose
// definition the project has.
std::vector<TPropertyRow> PropertyRowsOf(const Tcomp& c, const TwfProject* project);
