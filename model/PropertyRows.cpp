#include "PropertyRows.h"

#include <charconv>

#include "FrameWinClasses.h"
#include "Limits.h"

TNumberCheck ParseCoordinate(const std::string& text, int& value) {
    const std::string t = Trim(text);
    const char* b = t.data();
    const char* e = b + t.size();
    if (b != e && *b == '+') ++b;
    long long v = 0;
    const auto [end, ec] = std::from_chars(b, e, v);
    if (b == e || end != e) return TNumberCheck::NotANumber;
    if (ec == std::errc::result_out_of_range || v < -kMaxCoordinate || v > kMaxCoordinate)
        return TNumberCheck::OutOfRange;
    if (ec != std::errc()) return TNumberCheck::NotANumber;
    value = static_cast<int>(v);
    return TNumberCheck::Ok;
}

std::string OutOfRangeMessage(const std::string& what) {
    return what + " must lie between " + std::to_string(-kMaxCoordinate) + " and " + std::to_string(kMaxCoordinate) +
           ".";
}

namespace {

using rowkey::kCaption;
using rowkey::kHeight;
using rowkey::kLeft;
using rowkey::kTop;
using rowkey::kWidth;

bool IsPage(const Tcomp& c) { return c.IsTabPage(); }

const Tvariable& VarOf(const Tcomp& c, int32_t var) { return *static_cast<const TvariablesList&>(c.Vars).Get(var); }

// The four bounds rows, in the order Top, Left, Width, Height.
constexpr const char* kBoundsKeys[] = {kTop, kLeft, kWidth, kHeight};

template <int Which>
std::string ReadBound(const Tcomp& c, int32_t) {
    const int bounds[] = {c.Top, c.Left, c.Width, c.Height};
    return std::to_string(bounds[Which]);
}

// The typed bound replaces that one of the control's bounds, and the
// control's layout flags decide what it takes; the other three rows play
// no part, whatever they show.
template <int Which>
TRowWrite WriteBound(Tcomp& c, int32_t, const std::string& text, std::string& message) {
    int value = 0;
    switch (ParseCoordinate(text, value)) {
    case TNumberCheck::Ok: break;
    case TNumberCheck::NotANumber: message = kConversionMessage; return TRowWrite::Refused;
    case TNumberCheck::OutOfRange: message = OutOfRangeMessage(kBoundsKeys[Which]); return TRowWrite::Refused;
    }
    int bounds[] = {c.Top, c.Left, c.Width, c.Height};
    bounds[Which] = value;
    c.SetBounds(bounds[1], bounds[0], bounds[2], bounds[3]);
    return TRowWrite::Done;
}

TwfProject* ProjectOf(const Tcomp& c) { return c.Project ? c.Project : CurrentProject(); }

TRowWrite WriteName(Tcomp& c, int32_t, const std::string& text, std::string& message) {
    if (SameName(text, c.Name)) return TRowWrite::Done;
    TwfProject* p = ProjectOf(c);
    // A refused name is told (why, when it would not compile), and the row
    // shows the control's name again.
    if (!p || p->RenameComp(&c, text) != 0) {
        const std::string refused = "Name :" + text + " already exists or its invalid.";
        message = p ? p->RefusalText(text, NameKindOf(&c), c.Name, refused) : refused;
    }
    return TRowWrite::Done;
}

// Only a menu the program makes binds: a popup menu, or a popup item with
// items of its own, in its own spelling; any other text clears the binding.
TRowWrite WritePopup(Tcomp& c, int32_t, const std::string& text, std::string&) {
    TwfProject* p = ProjectOf(c);
    c.PopupName = p ? p->PopupBinding(text) : std::string();
    return TRowWrite::Done;
}

TRowWrite WriteToolTip(Tcomp& c, int32_t, const std::string& text, std::string&) {
    if (c.HasToolTip) c.ToolTip = text;
    return TRowWrite::Done;
}

TRowWrite WriteCaption(Tcomp& c, int32_t, const std::string& text, std::string&) {
    if (IsPage(c)) c.SetCaption(text);
    return TRowWrite::Done;
}

// Records shared with the definition are copied only when they change.
TRowWrite WriteValue(Tcomp& c, int32_t var, const std::string& text, std::string&) {
    if (VarOf(c, var).Value != text) c.Vars.Get(var)->Value = text;
    return TRowWrite::Done;
}

std::string ReadValue(const Tcomp& c, int32_t var) { return VarOf(c, var).Value; }

// A row whose content another window shows or edits reads as its marker.
template <const char* const& Marker>
std::string ReadMarker(const Tcomp&, int32_t) {
    return Marker;
}

bool HasToolTipRow(const Tcomp& c, const TwfProject*) { return c.HasToolTip; }
bool HasCaptionRow(const Tcomp& c, const TwfProject*) { return IsPage(c); }
// Without the definition the sheet offers no Tabs Manager.
bool HasTabsRow(const Tcomp& c, const TwfProject* p) {
    return c.IsTabControl() && p && p->FindDefinition(c.TypeName);
}
bool Always(const Tcomp&) { return true; }

constexpr TRowEditor kPlain = TRowEditor::Plain;
constexpr TRowEditor kDots = TRowEditor::Ellipsis;
constexpr TRowEditor kPick = TRowEditor::PickList;

// The fixed rows before the user variables.
const TRowSpec kHeadRows[] = {
    {rowkey::kSpecs, kDots, nullptr, Always, ReadMarker<kSpecsMarker>, nullptr},
    {rowkey::kName, kPlain, nullptr, nullptr, [](const Tcomp& c, int32_t) { return c.Name; }, WriteName},
    // A tab page follows its tab control: its bounds are shown, not edited.
    {kTop, kPlain, nullptr, IsPage, ReadBound<0>, WriteBound<0>},
    {kLeft, kPlain, nullptr, IsPage, ReadBound<1>, WriteBound<1>},
    {kWidth, kPlain, nullptr, IsPage, ReadBound<2>, WriteBound<2>},
    {kHeight, kPlain, nullptr, IsPage, ReadBound<3>, WriteBound<3>},
    {rowkey::kParent, kPlain, nullptr, Always, [](const Tcomp& c, int32_t) { return c.ParentName; }, nullptr},
    {rowkey::kRealParent, kPlain, nullptr, Always, [](const Tcomp& c, int32_t) { return c.RealParent; }, nullptr},
    {rowkey::kId, kPlain, nullptr, Always, [](const Tcomp& c, int32_t) { return "ID_" + c.Name; }, nullptr},
    {rowkey::kPopMenu, kDots, nullptr, nullptr, [](const Tcomp& c, int32_t) { return c.PopupName; }, WritePopup},
    {rowkey::kToolTip, kPlain, HasToolTipRow, nullptr, [](const Tcomp& c, int32_t) { return c.ToolTip; },
     WriteToolTip},
    {rowkey::kFuncs, kDots, nullptr, Always, ReadMarker<kFuncMarker>, nullptr},
    {kCaption, kPlain, HasCaptionRow, nullptr, [](const Tcomp& c, int32_t) { return c.Caption; }, WriteCaption},
};

// The row of a user variable, by its kind; a kind without an entry has no
// row. The list editors write their variables themselves.
const TRowSpec kVariableRows[] = {
    {nullptr, kPlain, nullptr, nullptr, ReadValue, WriteValue},  // STRING
    {nullptr, kDots, nullptr, nullptr, ReadValue, WriteValue},  // CHECKLIST
    {nullptr, kDots, nullptr, nullptr, ReadMarker<kFileListMarker>, nullptr},  // FILELIST
    {nullptr, kDots, nullptr, nullptr, ReadMarker<kStringListMarker>, nullptr},  // STRINGLIST
    {nullptr, kPick, nullptr, nullptr, ReadValue, WriteValue},  // VALUELIST
    {nullptr, kPick, nullptr, nullptr, ReadValue, WriteValue},  // BOOLLIST
    {nullptr, kPick, nullptr, nullptr, ReadValue, WriteValue},  // CNTRLIST
};

static_assert(std::size(kVariableRows) == kVarCntrList + 1);

// The Tabs row reads "<TABS>" again whatever is typed into it.
const TRowSpec kTabsRow = {rowkey::kTabs, kDots, HasTabsRow, nullptr, ReadMarker<kTabsMarker>, nullptr};

}  // namespace

std::string TPropertyRow::Key(const Tcomp& c) const { return spec_->Key ? spec_->Key : VarOf(c, var_).Name; }

TRowWrite TPropertyRow::Write(Tcomp& c, const std::string& text, std::string& message) const {
    if (!spec_->Write || ReadOnly(c)) return TRowWrite::Done;
    return spec_->Write(c, var_, text, message);
}

std::vector<TPropertyRow> PropertyRowsOf(const Tcomp& c, const TwfProject* project) {
    std::vector<TPropertyRow> rows;
    const TvariablesList& vars = c.Vars;
    rows.reserve(std::size(kHeadRows) + static_cast<size_t>(vars.Count()) + 1);
    for (const TRowSpec& spec : kHeadRows)
        if (!spec.Has || spec.Has(c, project)) rows.emplace_back(&spec, -1);
    for (int32_t i = 0; i < vars.Count(); ++i) {
        const int32_t kind = vars.Get(i)->Kind;
        if (kind >= 0 && kind < static_cast<int32_t>(std::size(kVariableRows)))
            rows.emplace_back(&kVariableRows[kind], i);
    }
    if (kTabsRow.Has(c, project)) rows.emplace_back(&kTabsRow, -1);
    return rows;
}
