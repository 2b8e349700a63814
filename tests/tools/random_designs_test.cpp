// Random designs made through the model's own editing operations, as the
// designer's windows make them: frames created, cloned and deleted,
// controls placed, pasted, deleted and brought back by undo, controls,
// pages, frames and menu entries renamed (among the names tried: reserved
// words and names the generator makes from others, which must be refused),
// popup menus made, bound, renamed and deleted, up-down buddies chosen from
// what the Buddy row offers (an edit box of another frame, whose frame then
// goes) or typed blank, list values typed, number rows typed empty, blank
// (tabs, no-break spaces, line breaks) or as expressions.
//
// The test judges by rules of its own: which rows of the shipped controls
// the generated code computes with (kValueRows), that a row of nothing but
// white space is empty, and that a buddy is NULL or a live control. After each operation the export's checks must pass a
// design that keeps both rules and refuse, naming the control and the row,
// one that breaks them. At the end the design is saved and opened again
// (nothing lost); a design that breaks the rules must be refused by Export
// and Update Code, writing nothing, and is then mended as its user would;
// then it is exported and built with the cross tool chain, and it must build.
//
// QUORVEL_DESIGNS sets the number of designs (default 3), QUORVEL_DESIGN_SEED
// the first seed (default: a random one), QUORVEL_DESIGN_STEPS the
// operations of each (default 80). A failure prints the seed to repeat it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <tuple>

#include "CodeManagerNew.h"
#include "MemoryViews.h"
#include "MenuEdit.h"
#include "ModelWalk.h"
#include "ProjectBuilder.h"
#include "ProjectCommands.h"
#include "PropertyRows.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

unsigned long EnvNumber(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoul(text, nullptr, 10) : fallback;
}

// The rows of the shipped controls whose text the generated code computes
// with, as their create templates and init code use them: a cast, an
// assignment, an argument, a style's bit-or, a condition. Left empty they
// leave code that does not compile.
const std::map<std::string, std::set<std::string>> kValueRows = {
    {"CheckBox", {"Checked", "Kind"}},
    {"ComboBox", {"Kind", "ItemIndex", "DropHeight"}},
    {"DateTimePicker", {"Format"}},
    {"EditBox", {"Multiline", "Align", "ClientEdge", "MaxLength"}},
    {"Label", {"Align"}},
    {"ListBox", {"ClientEdge"}},
    {"ListView", {"View", "ColumnWidth", "ClientEdge"}},
    {"Panel", {"Edge", "Color"}},
    {"ProgressBar", {"Min", "Max", "Position"}},
    {"RadioButton", {"Checked", "Kind"}},
    {"ScrollBar", {"Orientation", "Min", "Max", "PageSize", "Position", "AutoScroll"}},
    {"StatusBar", {"PartWidth"}},
    {"TrackBar", {"Orientation", "Min", "Max", "Position", "TickFrequency"}},
    {"TreeView", {"ClientEdge"}},
    {"UpDown", {"Min", "Max", "Position"}},
};

// White space a user can type or paste into a row: blanks, a tab, a line
// break, a no-break space (UTF-8), and mixes of them.
const char* const kBlankTexts[] = {" ", "\t", " \t\r\n", "\xC2\xA0", "\t\xC2\xA0 "};

// What a user types into a row besides white space: nothing, numbers, and
// expressions that are no number but compile wherever the shipped controls
// put a value.
const char* const kTypedValues[] = {"", "42", "-7", "WM_USER+1", "SM_CXSCREEN", "0x20", "(2 * 8)"};

bool IsBlankText(std::string text) {
    for (size_t at; (at = text.find("\xC2\xA0")) != std::string::npos;) text.erase(at, 2);
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// A row the export must refuse.
struct TBadRow {
    std::string frame, control, row;
    bool operator<(const TBadRow& o) const {
        return std::tie(frame, control, row) < std::tie(o.frame, o.control, o.row);
    }
    bool operator==(const TBadRow& o) const { return !(*this < o) && !(o < *this); }
    // The refusal names the control, its frame and the row: alone, or as
    // one of the rows a refusal lists.
    bool NamedBy(const std::string& refusal) const {
        const std::string who = "control \"" + control + "\" of the frame \"" + frame + "\"";
        return (refusal.find("The " + who) != std::string::npos &&
                refusal.find("row \"" + row + "\"") != std::string::npos) ||
               refusal.find("the " + who + ", its row \"" + row + "\"") != std::string::npos;
    }
};

// Empty when the refusal (empty: none) fits the rows that break the rules.
std::string Misjudged(const std::set<TBadRow>& bad, const std::string& refusal) {
    if (bad.empty()) return refusal.empty() ? std::string() : "refused a design that keeps the rules: " + refusal;
    std::string rows;
    for (const TBadRow& b : bad) {
        if (!refusal.empty() && b.NamedBy(refusal)) return std::string();
        rows += " " + b.frame + "." + b.control + "." + b.row;
    }
    return (refusal.empty() ? "passed a design" : "refused without naming a row (" + refusal + ") of a design") +
           std::string(" that breaks the rules in") + rows;
}

// One row of the control's property sheet typed and its edit ended; the
// row's text then.
std::string WriteRow(TwfProject* project, Tcomp* c, const std::string& key, const std::string& text) {
    for (const TPropertyRow& row : PropertyRowsOf(*c, project))
        if (row.Key(*c) == key && !row.ReadOnly(*c)) {
            std::string message;
            row.Write(*c, text, message);
            return row.Read(*c);
        }
    return std::string();
}

class Designer {
public:
    Designer(uint32_t seed, const fs::path& folder) : rng_(seed), folder_(folder) {
        views_.Tree = &tree_;
        views_.Props = &grid_;
        views_.Windows = &windows_;
        commands_ = std::make_unique<TProjectCommands>(SourceDir().string(), views_, nullptr, nullptr);
        commands_->Start();
    }

    TwfProject* P() const { return commands_->Project(); }
    Tenviroment* Env() const { return commands_->Environment(); }
    const std::vector<std::string>& Log() const { return log_; }

    // One random operation, logged; the export's checks must judge the
    // design as the test's rules do.
    void Step() {
        static const std::vector<std::pair<int, void (Designer::*)()>> operations = {
            {3, &Designer::NewFrame},     {1, &Designer::CloneFrame},   {1, &Designer::DeleteFrame},
            {12, &Designer::Place},       {3, &Designer::AddPage},      {4, &Designer::DeleteControl},
            {1, &Designer::DeletePage},   {5, &Designer::Undo},         {6, &Designer::RenameControl},
            {2, &Designer::RenameFrame},  {2, &Designer::PopupMenu},    {3, &Designer::PopupItem},
            {1, &Designer::DeletePopup},  {2, &Designer::RenamePopup},  {4, &Designer::Bind},
            {4, &Designer::ChooseBuddy},  {2, &Designer::TypeList},     {2, &Designer::CheckList},
            {2, &Designer::MainMenu},     {2, &Designer::CopyPaste},    {5, &Designer::TypeValue},
            {2, &Designer::BuddyOnAnotherFrame},
        };
        int total = 0;
        for (const auto& op : operations) total += op.first;
        int pick = Pick(0, total - 1);
        for (const auto& op : operations) {
            if (pick < op.first) {
                (this->*op.second)();
                break;
            }
            pick -= op.first;
        }
        const std::string misjudged = Misjudged(BadRows(), CheckRefusal());
        if (!misjudged.empty()) throw std::runtime_error("the export's checks " + misjudged);
    }

    // Saved, opened again and exported as the designer does; the folder
    // then holds the program's four files.
    void Export() {
        // windres wants a resource: the application icon, as a user sets one.
        fs::copy_file(SourceDir() / "sample" / "demoapp.ico", folder_ / "app.ico", fs::copy_options::overwrite_existing);
        P()->AppIcon = "app.ico";
        P()->FileName = (folder_ / "design.wfpr").string();
        const std::set<TBadRow> bad = BadRows();
        commands_->SaveProject();
        commands_->OpenProjectFile((folder_ / "design.wfpr").string());
        if (BadRows() != bad) throw std::runtime_error("the rows that break the rules changed on reopening");
        if (!bad.empty()) {
            for (TProjectCommands::TExport what : {TProjectCommands::TExport::Update, TProjectCommands::TExport::All}) {
                const std::string misjudged = Misjudged(bad, ExportRefusal(what));
                if (!misjudged.empty()) throw std::runtime_error("Export " + misjudged);
                for (const char* file : {"main.cpp", "WinFrames.h", "wfCallbacks.h", "resources.rc"})
                    if (fs::exists(folder_ / file))
                        throw std::runtime_error(std::string("a refused export wrote ") + file);
            }
            // As the user told of each: a number typed, the buddy chosen anew.
            for (const TBadRow& b : bad) {
                Tcomp* c = P()->FindComp(b.control);
                if (!c) throw std::runtime_error("no control " + b.control + " to mend");
                Note("mend " + b.control + "." + b.row + " = " + WriteRow(c, b.row, b.row == "Buddy" ? "NULL" : "1"));
            }
        }
        commands_->ExportCode(TProjectCommands::TExport::All);
    }

private:
    int Pick(int low, int high) { return high < low ? low : std::uniform_int_distribution<int>(low, high)(rng_); }
    template <class T>
    T* Any(const std::vector<T*>& items) {
        return items.empty() ? nullptr : items[static_cast<size_t>(Pick(0, static_cast<int>(items.size()) - 1))];
    }
    void Note(const std::string& text) { log_.push_back(text); }

    // The rows that break the test's rules: a value row left empty, a buddy
    // naming no live control.
    std::set<TBadRow> BadRows() const {
        std::set<std::string> live;
        EachComp(P(), [&](Tcomp* c) { live.insert(c->Name); });
        std::set<TBadRow> bad;
        EachComp(P(), [&](Tcomp* c) {
            const auto rows = kValueRows.find(c->TypeName);
            const TvariablesList& vars = c->Vars;
            for (int32_t i = 0; i < vars.Count(); ++i) {
                const Tvariable* v = vars.Get(i);
                const bool emptyValue =
                    rows != kValueRows.end() && rows->second.count(v->Name) && IsBlankText(v->Value);
                const bool lostBuddy = v->Kind == kVarCntrList && v->Value != "NULL" && !live.count(v->Value);
                if (emptyValue || lostBuddy) bad.insert({c->Frame->Name, c->Name, v->Name});
            }
        });
        return bad;
    }
    // Why run refused the design; empty when it did not.
    template <class Run>
    static std::string RefusalOf(Run&& run) {
        try {
            run();
        } catch (const CodeGenError& e) {
            return e.what();
        }
        return std::string();
    }
    std::string CheckRefusal() const {
        return RefusalOf([&] { TCodeProject(P()).CheckDesign(); });
    }
    std::string ExportRefusal(TProjectCommands::TExport what) {
        return RefusalOf([&] { commands_->ExportCode(what); });
    }

    std::vector<TWinFrame*> Frames() const {
        std::vector<TWinFrame*> frames;
        for (int32_t i = 0; i < P()->Frames->Count(); ++i) frames.push_back(P()->Frames->GetFrame(i));
        return frames;
    }
    std::vector<Tcomp*> Controls(const std::function<bool(const Tcomp*)>& keep = {}) const {
        std::vector<Tcomp*> all;
        EachComp(P(), [&](Tcomp* c) {
            if (!keep || keep(c)) all.push_back(c);
        });
        return all;
    }
    std::vector<TWinMenuItem*> PopupEntries() const {
        std::vector<TWinMenuItem*> all;
        std::function<void(TWinMenuItem*)> walk = [&](TWinMenuItem* item) {
            for (TWinMenuItem* child : item->Items) {
                all.push_back(child);
                walk(child);
            }
        };
        walk(P()->Popups->Root);
        return all;
    }
    TWinFrame* Activate(TWinFrame* f) {
        if (f) P()->Frames->Current = f;
        return f;
    }

    // A name to type: a fresh one, or one the check must refuse (a reserved
    // word, a name the generator makes from another, another's name).
    std::string Name() {
        static const char* reserved[] = {"int", "class", "HWND", "MessageBox", "WinMain", "popcontrols", "main",
                                         "TRUE", "UNICODE", "hDlgCurrent", "_x", "Menu", "Window", "File", "cmii"};
        const std::vector<Tcomp*> controls = Controls();
        const std::vector<TWinFrame*> frames = Frames();
        switch (Pick(0, 9)) {
        case 0: return reserved[Pick(0, static_cast<int>(std::size(reserved)) - 1)];
        case 1:
            if (TWinFrame* f = Any(frames)) {
                static const char* forms[][2] = {{"", "wcl"}, {"", "clbproc"}, {"Initialize", ""}, {"Create", ""},
                                                 {"", "MainMenu"}, {"", "TabControls"}, {"Forward", "MessageProc"}};
                const auto& form = forms[Pick(0, static_cast<int>(std::size(forms)) - 1)];
                return form[0] + f->Name + form[1];
            }
            break;
        case 2:
            if (Tcomp* c = Any(controls)) {
                static const char* forms[][2] = {{"", "tooltip"}, {"Create", ""}, {"ID_", ""}, {"", "GroupBox"},
                                                 {"", "Items"},   {"", "Itemslen"}, {"", "GetSelection"}};
                const auto& form = forms[Pick(0, static_cast<int>(std::size(forms)) - 1)];
                return form[0] + c->Name + form[1];
            }
            break;
        case 3:
            if (Tcomp* c = Any(controls)) return c->Name;  // taken
            break;
        default: break;
        }
        static const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
        std::string n(1, letters[static_cast<size_t>(Pick(0, static_cast<int>(letters.size()) - 1))]);
        for (int i = Pick(1, 6); i > 0; --i) n += (letters + "0123456789_")[static_cast<size_t>(Pick(0, 62))];
        return n;
    }

    void NewFrame() {
        const std::string name = Pick(0, 2) ? std::string() : Name();
        Note("new frame " + name);
        Env()->NewFrame(name);
    }
    void CloneFrame() {
        if (!Activate(Any(Frames()))) return;
        Note("clone frame " + P()->Frames->Current->Name);
        Env()->CloneCurrentFrame();
    }
    void DeleteFrame() {
        if (Frames().size() < 2) return;
        TWinFrame* f = Any(Frames());
        Note("delete frame " + f->Name);
        Env()->DeleteFrame(f->Name);
    }
    void Place() {
        TWinFrame* f = Activate(Any(Frames()));
        if (!f) return NewFrame();
        Tcntrl* d = P()->Cntrls->Get(Pick(0, P()->Cntrls->Count() - 1));
        // Into a container or page of the frame now and then.
        std::vector<Tcomp*> holders;
        for (Tcomp* top : f->Comps.Items())
            EachInTree(top, [&](Tcomp* c) {
                if (c->IsContainer() && !c->IsTabControl() && c->NestingLevel() < 4) holders.push_back(c);
            });
        Tcomp* parent = Pick(0, 2) == 0 ? nullptr : Any(holders);
        const std::string name = Pick(0, 3) ? std::string() : Name();
        Note("place " + d->TypeName + " " + name + " in " + (parent ? parent->Name : f->Name));
        Tcomp* c = builder::Place(P(), f, parent, d->TypeName, name, Pick(0, 200), Pick(0, 150), Pick(20, 150),
                                  Pick(15, 90));
        if (c && c->IsTabControl())
            for (int i = Pick(0, 2); i > 0; --i) builder::AddPage(P(), c, "", "Page", i == 1);
    }
    void AddPage() {
        Tcomp* tabs = Any(Controls([](const Tcomp* c) { return c->IsTabControl(); }));
        if (!tabs) return;
        Note("add page to " + tabs->Name);
        builder::AddPage(P(), tabs, "", "Page", Pick(0, 1) == 0);
    }
    void DeleteControl() {
        Tcomp* c = Any(Controls([](const Tcomp* c) { return !c->IsTabPage(); }));
        if (!c) return;
        Note("delete " + c->Name);
        Env()->DeleteControlOf(c->Frame, c->Name);
    }
    void DeletePage() {
        // As the Tabs Manager's Delete Tab.
        Tcomp* page = Any(Controls([](const Tcomp* c) { return c->IsTabPage(); }));
        if (!page) return;
        Tcomp* tabs = page->GetParentComp();
        if (!tabs) return;
        Note("delete page " + page->Name);
        P()->Undo->Add(page, kUndoDelete);
        const std::string name = page->Name;
        tabs->FreeTab(name);
        if (TTreeNode* node = tree_.FindNode(name)) tree_.DeleteNode(node);
    }
    void Undo() {
        Note("undo");
        P()->Undo->Undo();
    }
    void RenameControl() {
        Tcomp* c = Any(Controls());
        if (!c) return;
        const std::string name = Name();
        const int32_t code = P()->RenameComp(c, name);
        Note("rename " + c->Name + " to " + name + " -> " + std::to_string(code));
    }
    void RenameFrame() {
        TWinFrame* f = Any(Frames());
        if (!f) return;
        const std::string old = f->Name, name = Name();
        const int32_t code = P()->RenameFrame(f, name);
        Note("rename frame " + old + " to " + name + " -> " + std::to_string(code));
    }
    void PopupMenu() {
        Note("popup menu");
        PopupCreateMenu(&popupTree_);
    }
    void PopupItem() {
        TWinMenuItem* entry = Any(PopupEntries());
        if (!entry) return PopupMenu();
        popupTree_.Select(popupTree_.FindNode(entry->Name));
        Note("popup item below " + entry->Name);
        PopupAddItem(&popupTree_);
    }
    void DeletePopup() {
        TWinMenuItem* entry = Any(PopupEntries());
        if (!entry) return;
        popupTree_.Select(popupTree_.FindNode(entry->Name));
        Note("delete popup entry " + entry->Name);
        prompter_.confirmAnswers = {true};
        if (P()->Popups->FindMenu(entry->Name) == entry)
            PopupDeleteMenu(&popupTree_);
        else
            PopupDeleteItem(&popupTree_);
    }
    void RenamePopup() {
        // As the popup editor's apply.
        TWinMenuItem* entry = Any(PopupEntries());
        if (!entry) return;
        const std::string old = entry->Name, name = Name();
        popupTree_.Select(popupTree_.FindNode(old));
        const auto applied = TMenuEdit::PopupsOf(P()).Apply(&popupTree_, name, name, "");
        Note("rename popup entry " + old + " to " + name +
             (applied == TMenuEdit::TApply::Applied ? "" : " refused"));
    }
    std::string WriteRow(Tcomp* c, const std::string& key, const std::string& text) {
        return ::WriteRow(P(), c, key, text);
    }
    void Bind() {
        // As the property sheet and Frame Properties take a typed name.
        TWinMenuItem* entry = Any(PopupEntries());
        const std::string typed = entry ? entry->Name : std::string("Nothing");
        if (Pick(0, 3) == 0) {
            TWinFrame* f = Any(Frames());
            if (!f) return;
            f->PopupName = P()->PopupBinding(typed);
            Note("bind frame " + f->Name + " to " + typed + " -> " + f->PopupName);
        } else if (Tcomp* c = Any(Controls())) {
            Note("bind " + c->Name + " to " + typed + " -> " + WriteRow(c, "PopMenu", typed));
        }
    }
    // The pick list the control's row offers in the sheet.
    TStringList PickList(Tcomp* c, const std::string& key) {
        Env()->ShowProperties(c);
        for (int r = 0; r < grid_.RowCount(); ++r)
            if (grid_.Key(r) == key) return grid_.PickList(r);
        return TStringList();
    }
    static bool IsUpDown(const Tcomp* c) { return SameName(c->TypeName, "UpDown"); }
    void ChooseBuddy() {
        Tcomp* c = Any(Controls(IsUpDown));
        if (!c) return;
        // The pick list is editable: now and then the row is typed blank.
        const TStringList choices = PickList(c, "Buddy");
        if (choices.empty()) return;
        const std::string choice = Pick(0, 4) == 0
                                       ? kBlankTexts[Pick(0, static_cast<int>(std::size(kBlankTexts)) - 1)]
                                       : choices[static_cast<size_t>(Pick(0, static_cast<int>(choices.size()) - 1))];
        Note("buddy of " + c->Name + " is \"" + WriteRow(c, "Buddy", choice) + "\"");
    }
    // An up-down's buddy an edit box of another frame, as the Buddy row
    // offers it; then that frame is deleted, now and then after the edit
    // box or with the up-down deleted before and brought back after.
    void BuddyOnAnotherFrame() {
        for (int i = 0; i < 2 && Frames().size() < 2; ++i) NewFrame();
        if (Frames().size() < 2) return;
        Tcomp* arrows = Any(Controls(IsUpDown));
        if (!arrows) arrows = builder::Place(P(), Any(Frames()), nullptr, "UpDown", "", 10, 10, 17, 23);
        if (!arrows) return;
        std::vector<TWinFrame*> others;
        for (TWinFrame* f : Frames())
            if (f != arrows->Frame) others.push_back(f);
        TWinFrame* other = Any(others);
        Tcomp* edit =
            Any(Controls([&](const Tcomp* c) { return c->Frame == other && SameName(c->TypeName, "EditBox"); }));
        if (!edit) edit = builder::Place(P(), other, nullptr, "EditBox", "", 40, 10, 80, 23);
        if (!edit) return;
        const TStringList choices = PickList(arrows, "Buddy");
        if (std::find(choices.begin(), choices.end(), edit->Name) == choices.end())
            throw std::runtime_error("the Buddy row of " + arrows->Name + " does not offer " + edit->Name);
        Note("buddy of " + arrows->Name + " is " + WriteRow(arrows, "Buddy", edit->Name) + " of frame " + other->Name);
        const std::string arrowsName = arrows->Name, otherName = other->Name;
        const int order = Pick(0, 2);
        if (order == 1) {
            Note("delete " + edit->Name);
            Env()->DeleteControlOf(other, edit->Name);
        } else if (order == 2) {
            Note("delete " + arrowsName);
            Env()->DeleteControlOf(arrows->Frame, arrowsName);
        }
        Note("delete frame " + otherName);
        Env()->DeleteFrame(otherName);
        if (order == 2) Undo();
    }
    // A row the code computes with, or a text row, typed as a user types.
    void TypeValue() {
        auto typed = [](const Tvariable* v) {
            return v->Kind == kVarString || v->Kind == kVarValueList || v->Kind == kVarBoolList;
        };
        Tcomp* c = Any(Controls([&](const Tcomp* c) {
            const TvariablesList& vars = c->Vars;
            for (int32_t i = 0; i < vars.Count(); ++i)
                if (typed(vars.Get(i))) return true;
            return false;
        }));
        if (!c) return;
        std::vector<std::string> rows;
        const TvariablesList& vars = c->Vars;
        for (int32_t i = 0; i < vars.Count(); ++i)
            if (typed(vars.Get(i))) rows.push_back(vars.Get(i)->Name);
        const std::string row = rows[static_cast<size_t>(Pick(0, static_cast<int>(rows.size()) - 1))];
        const int blanks = static_cast<int>(std::size(kBlankTexts));
        const int pick = Pick(0, blanks + static_cast<int>(std::size(kTypedValues)) - 1);
        const std::string text = pick < blanks ? kBlankTexts[pick] : kTypedValues[pick - blanks];
        Note("row " + row + " of " + c->Name + " typed \"" + text + "\" -> \"" + WriteRow(c, row, text) + "\"");
    }
    void TypeList() {
        Tcomp* c = Any(Controls([](const Tcomp* c) {
            const TvariablesList& vars = c->Vars;
            for (int32_t i = 0; i < vars.Count(); ++i)
                if (vars.Get(i)->Kind == kVarStringList) return true;
            return false;
        }));
        if (!c) return;
        // As the String List editor keeps them: pieces joined by "`", any
        // text in a piece.
        static const char* pieces[] = {"one", "say \"hi\"", "back\\slash", "two\nlines", "What?\?!", "?\?=", "", "%d"};
        const TvariablesList& vars = c->Vars;
        for (int32_t i = 0; i < vars.Count(); ++i)
            if (vars.Get(i)->Kind == kVarStringList) {
                std::string value;
                for (int n = Pick(0, 3); n > 0; --n)
                    value += (value.empty() ? "" : "`") + std::string(pieces[Pick(0, static_cast<int>(std::size(pieces)) - 1)]);
                c->Vars.Get(i)->Value = value;
                Note("list " + vars.Get(i)->Name + " of " + c->Name + " = " + value);
            }
        if (c->HasToolTip) c->ToolTip = Pick(0, 1) ? "tip \"?\?=\"" : "";
    }
    void CheckList() {
        // A check list's row: one of its choices, or all unchecked (empty).
        Tcomp* c = Any(Controls([](const Tcomp* c) {
            const TvariablesList& vars = c->Vars;
            for (int32_t i = 0; i < vars.Count(); ++i)
                if (vars.Get(i)->Kind == kVarCheckList) return true;
            return false;
        }));
        if (!c) return;
        const TvariablesList& vars = c->Vars;
        for (int32_t i = 0; i < vars.Count(); ++i) {
            const Tvariable* v = vars.Get(i);
            if (v->Kind != kVarCheckList) continue;
            std::string value;
            if (Pick(0, 2) != 0) {
                TStringList choices;
                SplitString(',', choices, v->CValues);
                if (!choices.empty()) {
                    std::string choice = choices[static_cast<size_t>(Pick(0, static_cast<int>(choices.size()) - 1))];
                    if (!choice.empty() && choice[0] == '|') choice.erase(0, 1);
                    value = choice;
                }
            }
            c->Vars.Get(i)->Value = value;
            Note("check list " + v->Name + " of " + c->Name + " = " + value);
        }
    }
    void MainMenu() {
        // As the Main Menu window: its tree filled from the frame's menu.
        TWinFrame* f = Any(Frames());
        if (!f) return;
        TMenuEdit edit = TMenuEdit::MainMenuOf(f);
        edit.FillTree(&menuTree_);
        if (!f->MainMenu) {
            Note("main menu of " + f->Name);
            edit.CreateMenu(&menuTree_);
            return;
        }
        std::vector<std::string> items;
        std::function<void(TWinMenuItem*)> walk = [&](TWinMenuItem* item) {
            for (TWinMenuItem* child : item->Items) {
                items.push_back(child->Name);
                walk(child);
            }
        };
        walk(f->MainMenu->Root);
        const std::string parent = Pick(0, 1) && !items.empty() ? items[static_cast<size_t>(Pick(0, static_cast<int>(items.size()) - 1))] : f->MainMenu->Name;
        menuTree_.Select(menuTree_.FindNode(parent));
        const int before = menuTree_.ChildCount(menuTree_.Selected());
        edit.AddItem(&menuTree_);
        TTreeNode* node = menuTree_.Selected();
        if (!node || menuTree_.ChildCount(node) == before) return;
        TTreeNode* added = menuTree_.Child(node, before);
        Note("main-menu item " + menuTree_.NodeText(added) + " below " + parent);
        // Renamed as the main-menu editor's apply renames it.
        menuTree_.Select(added);
        const std::string name = Name();
        if (edit.Apply(&menuTree_, name, name, "") == TMenuEdit::TApply::Applied) Note("renamed to " + name);
    }
    void CopyPaste() {
        TWinFrame* f = Activate(Any(Frames()));
        if (!f || f->Comps.Count() == 0) return;
        Tcomp* c = f->Comps.Get(Pick(0, f->Comps.Count() - 1));
        Note("copy and paste " + c->Name);
        P()->Clipboard.Clear();
        P()->Clipboard.Add(c);
        P()->ClearSelection();
        P()->Paste();
    }

    std::mt19937 rng_;
    fs::path folder_;
    MemoryTree tree_, popupTree_, menuTree_;
    MemoryPropertyGrid grid_;
    MemoryWindowFactory windows_;
    TViews views_;
    RecordingPrompter prompter_;
    std::unique_ptr<TProjectCommands> commands_;
    std::vector<std::string> log_;
};

TEST(RandomDesigns, EveryDesignTheModelLetsBeMadeBuilds) {
    EnsureApp();
    if (!HasCrossCompiler())
        GTEST_SKIP() << "the cross tool chain is not installed";
    const unsigned long designs = EnvNumber("QUORVEL_DESIGNS", 3);
    const unsigned long steps = EnvNumber("QUORVEL_DESIGN_STEPS", 80);
    const auto first = static_cast<uint32_t>(EnvNumber("QUORVEL_DESIGN_SEED", std::random_device{}()));
    const fs::path root = fs::current_path() / "random_designs";
    for (unsigned long d = 0; d < designs; ++d) {
        const uint32_t seed = first + static_cast<uint32_t>(d);
        const std::string repeat = "QUORVEL_DESIGN_SEED=" + std::to_string(seed) + " QUORVEL_DESIGNS=1";
        SCOPED_TRACE(repeat);
        const fs::path folder = root / std::to_string(seed);
        fs::remove_all(folder);
        fs::create_directories(folder);
        Designer designer(seed, folder);
        auto log = [&] {
            std::string text;
            for (const std::string& line : designer.Log()) text += "  " + line + "\n";
            return text;
        };
        try {
            for (unsigned long s = 0; s < steps; ++s) designer.Step();
            designer.Export();
        } catch (const std::exception& e) {
            FAIL() << e.what() << "\nafter:\n" << log() << repeat;
        }
        const std::string failure = BuildProgram(folder);
        ASSERT_EQ(failure, "") << "the design in " << folder.string() << " does not build\n"
                               << log() << repeat;
        fs::remove_all(folder);
    }
}

// Rows of the shipped controls typed on a frame "Main", the project kept in
// a folder of the test's own (left for a look when the test fails).
class TypedDesigns : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        fs::remove_all(folder);
        fs::create_directories(folder);
        designer = std::make_unique<Designer>(1, folder);
        designer->Env()->NewFrame("Main");
    }
    void TearDown() override {
        designer.reset();
        if (!HasFailure()) fs::remove_all(folder);
    }
    const fs::path folder = fs::current_path() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::unique_ptr<Designer> designer;
};

// Expressions typed into the rows the code computes with are the user's own
// code: saved, written as typed and built.
TEST_F(TypedDesigns, ExpressionsInNumberRowsAreWrittenAsTyped) {
    if (!HasCrossCompiler()) GTEST_SKIP() << "the cross tool chain is not installed";
    TwfProject* p = designer->P();
    struct Typed {
        const char* type;
        const char* row;
        const char* text;
        const char* written;
    } rows[] = {
        {"ProgressBar", "Max", "WM_USER+1", "(LPARAM)(WM_USER+1)"},
        {"ScrollBar", "Min", "SM_CXSCREEN", "qvInfo.nMin = SM_CXSCREEN;"},
        {"TrackBar", "TickFrequency", "0x20", "(WPARAM)(0x20)"},
        {"UpDown", "Position", "-7", "(LPARAM)(-7)"},
        {"ComboBox", "DropHeight", "(2 * 8)", "+ ((2 * 8))"},
        {"EditBox", "MaxLength", "WM_USER", "if ((WM_USER) > 0)"},
        {"ListView", "ColumnWidth", "GetSystemMetrics(SM_CXICON)", "qvColumn.cx = GetSystemMetrics(SM_CXICON);"},
        {"StatusBar", "PartWidth", "SM_CXSCREEN / 4", "* (SM_CXSCREEN / 4)"},
        {"CheckBox", "Checked", "TRUE", "if (TRUE)"},
        {"Panel", "Color", "RGB(255, 255, 255)", "CreateSolidBrush(RGB(255, 255, 255))"},
    };
    int top = 0;
    for (const Typed& r : rows) {
        Tcomp* c = builder::Place(p, p->Frames->FindFrame("Main"), nullptr, r.type, "", 10, top += 30, 120, 25);
        ASSERT_NE(c, nullptr) << r.type;
        EXPECT_EQ(WriteRow(p, c, r.row, r.text), r.text);
    }
    designer->Export();
    const std::string header = ReadFileBytes(folder / "WinFrames.h");
    for (const Typed& r : rows) EXPECT_NE(header.find(r.written), std::string::npos) << r.written;
    EXPECT_EQ(BuildProgram(folder), "");
}

// Every row of every shipped control typed empty or as each kind of white
// space, as the sheet lets a user type it: a row the code computes with and
// a buddy are refused, naming the control and the row; every other row, all
// of them left so at once, is written and builds.
TEST_F(TypedDesigns, RowsLeftBlankAreRefusedOrBuild) {
    std::vector<std::string> placed;
    for (int32_t i = 0; i < designer->P()->Cntrls->Count(); ++i) {
        TwfProject* p = designer->P();
        const std::string type = p->Cntrls->Get(i)->TypeName;
        Tcomp* c = builder::Place(p, p->Frames->FindFrame("Main"), nullptr, type, "", 10, 10 + 30 * i, 120, 25);
        ASSERT_NE(c, nullptr) << type;
        placed.push_back(c->Name);
    }
    auto refusal = [&] {
        try {
            TCodeProject(designer->P()).CheckDesign();
        } catch (const CodeGenError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    ASSERT_EQ(refusal(), "");
    // Blanks, tabs, vertical tabs and form feeds, line breaks, and the
    // spaces of Unicode: no-break, em and ideographic.
    const char* const kinds[] = {"",       " ",          "\t",           "\v\f",         " \t\r\n",
                                 "\r\n",   "\xC2\xA0",   "\xE2\x80\x83", "\xE3\x80\x80", "\t\xC2\xA0 "};
    for (const char* blank : kinds) {
        SCOPED_TRACE("typed \"" + std::string(blank) + "\"");
        // The export opens the project again: the controls are found by name.
        TwfProject* p = designer->P();
        for (const std::string& name : placed) {
            Tcomp* c = p->FindComp(name);
            ASSERT_NE(c, nullptr) << name;
            const auto values = kValueRows.find(c->TypeName);
            for (int32_t i = 0; i < c->Vars.Count(); ++i) {
                const Tvariable* v = c->Vars.Get(i);
                if (v->Kind == kVarFileList || v->Kind == kVarStringList) continue;  // their editors write them
                const std::string kept = v->Value;
                SCOPED_TRACE(c->TypeName + "." + v->Name);
                WriteRow(p, c, v->Name, blank);
                const bool needed =
                    v->Kind == kVarCntrList || (values != kValueRows.end() && values->second.count(v->Name));
                const std::string said = refusal();
                if (needed) {
                    EXPECT_TRUE((TBadRow{"Main", c->Name, v->Name}.NamedBy(said))) << said;
                    WriteRow(p, c, v->Name, kept);
                } else {
                    EXPECT_EQ(said, "");
                }
            }
        }
        // XML holds no vertical tab or form feed: such a project is refused
        // when it is saved, so is never built.
        if (!HasCrossCompiler() || std::string(blank) == "\v\f") continue;
        designer->Export();
        EXPECT_EQ(BuildProgram(folder), "");
    }
    if (!HasCrossCompiler()) GTEST_SKIP() << "the cross tool chain is not installed";
}

}  // namespace
