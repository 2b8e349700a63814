// In-memory implementations of the model's views, for tests and benchmarks:
// they keep what the model tells them and offer the user's side (clicks,
// window moves, events) as plain calls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "FrameWinClasses.h"
#include "Views.h"

// ------------------------------------------------------------ tree views

struct TTreeNode {
    std::string text;
    int image = 0;
    int selectedImage = 0;
    // Non-owning back pointer, null for a root node. Siblings follows it to find the list that
    // owns this node.
    TTreeNode* parent = nullptr;
    // Owns the subtree, so erasing a node from this list frees all its descendants.
    std::vector<std::unique_ptr<TTreeNode>> children;
};

// Tree view kept in memory. Every node pointer handed out stays owned by roots or by some node's
// children, and stays valid until DeleteNode or Clear removes it.
class MemoryTree : public ITreeView {
public:
    void Clear() override;
    TTreeNode* AddNode(TTreeNode* parent, const std::string& text, int imageIndex) override;
    TTreeNode* InsertNode(TTreeNode* parent, int index, const std::string& text, int imageIndex) override;
    void DeleteNode(TTreeNode* node) override;
    TTreeNode* FindNode(const std::string& text) override;
    TTreeNode* FirstNode() override;
    TTreeNode* Parent(TTreeNode* node) override;
    int ChildCount(TTreeNode* parent) override;
    TTreeNode* Child(TTreeNode* parent, int index) override;
    int IndexOf(TTreeNode* node) override;
    std::string NodeText(TTreeNode* node) override;
    void SetNodeText(TTreeNode* node, const std::string& text) override;
    int ImageIndex(TTreeNode* node) override;
    int SelectedIndex(TTreeNode* node) override;
    void SetImages(TTreeNode* node, int imageIndex, int selectedIndex) override;
    TTreeNode* Selected() override;
    void Select(TTreeNode* node) override;

    // "Frame0(Button0,Panel0(Button1))": the whole tree by texts.
    std::string Outline() const;
    // The same with image indexes, "PoPMenu0[0](PopMitm1[1])"; a node whose
    // selected index differs from its image shows both ("[0/1]").
    std::string ImageOutline() const;

    // Public so that tests can inspect the structure directly.
    std::vector<std::unique_ptr<TTreeNode>> roots;
    // Non-owning. Clear resets it, and so does deleting any subtree that contains it.
    TTreeNode* selected = nullptr;

private:
    // A null parent means the top level. Returning a reference lets callers insert into and erase
    // from the real list.
    std::vector<std::unique_ptr<TTreeNode>>& Siblings(TTreeNode* parent) {
        return parent ? parent->children : roots;
    }
};

// --------------------------------------------------------- property grid

class MemoryPropertyGrid : public IPropertyGrid {
public:
    // A new row is editable and uses the Plain editor with an empty pick list, until the model
    // changes them.
    struct Row {
        std::string key, value;
        bool readOnly = false;
        TRowEditor editor = TRowEditor::Plain;
        TStringList pickList;
    };

    void Clear() override { rows.clear(); }
    int RowCount() override { return static_cast<int>(rows.size()); }
    int AppendRow(const std::string& key, const std::string& value) override;
    // All per-row getters answer an out-of-range row with a neutral value (empty, false, Plain),
    // and all setters ignore it.
    std::string Key(int row) override { return Has(row) ? rows[row].key : std::string(); }
    std::string Value(int row) override { return Has(row) ? rows[row].value : std::string(); }
    void SetValue(int row, const std::string& value) override {
        if (Has(row)) rows[row].value = value;
    }
    bool ReadOnly(int row) override { return Has(row) && rows[row].readOnly; }
    void SetReadOnly(int row, bool readOnly) override {
        if (Has(row)) rows[row].readOnly = readOnly;
    }
    TRowEditor Editor(int row) override { return Has(row) ? rows[row].editor : TRowEditor::Plain; }
    void SetEditor(int row, TRowEditor editor) override {
        if (Has(row)) rows[row].editor = editor;
    }
    TStringList PickList(int row) override { return Has(row) ? rows[row].pickList : TStringList(); }
    void SetPickList(int row, const TStringList& items) override {
        if (Has(row)) rows[row].pickList = items;
    }
    // Unlike the row accessors, the current row and the fixed column count are stored as given,
    // with no range check.
    int CurrentRow() override { return current; }
    void SetCurrentRow(int row) override { current = row; }
    int FixedCols() override { return fixedCols; }
    void SetFixedCols(int count) override { fixedCols = count; }

    using IPropertyGrid::SetValue;

    std::vector<Row> rows;
    // -1 until the model sets a current row.
    int current = -1;
    int fixedCols = 0;

private:
    bool Has(int row) const { return row >= 0 && row < static_cast<int>(rows.size()); }
};

// ----------------------------------------------------------------- lists

class MemoryListBox : public IListBox {
public:
    void Clear() override { lines.clear(); }
    void Add(const std::string& line) override { lines.push_back(line); }
    int Count() override { return static_cast<int>(lines.size()); }
    // Gives an empty line for an out-of-range index.
    std::string Line(int index) override {
        return index >= 0 && index < Count() ? lines[index] : std::string();
    }
    TStringList lines;
};

// --------------------------------------------------------------- palette

class MemoryPalettePage : public IPalettePage {
public:
    struct Button {
        std::string name, hint;
        QImage glyph;
        // Stays -1 until PlaceButton positions the button.
        int x = -1, y = -1;
    };
    MemoryPalettePage(std::string name, std::string caption) : name_(std::move(name)), caption_(std::move(caption)) {}

    std::string Name() override { return name_; }
    std::string Caption() override { return caption_; }
    int Width() override { return width; }
    void AddButton(const std::string& name, const std::string& hint, const QImage& glyph) override {
        // The brace list leaves x and y at -1, which marks the button as not yet placed.
        buttons.push_back({name, hint, glyph});
    }
    int ButtonCount() override { return static_cast<int>(buttons.size()); }
    // at() throws std::out_of_range for a bad index, both here and in PlaceButton.
    std::string ButtonName(int index) override { return buttons.at(index).name; }
    void PlaceButton(int index, int x, int y) override {
        buttons.at(index).x = x;
        buttons.at(index).y = y;
    }

    // The user's side: the page takes a width (and lays out), a button is clicked.
    void Resize(int newWidth);
    void Click(const std::string& buttonName);

    // Set only through Resize; 0 until then.
    int width = 0;
    std::vector<Button> buttons;

private:
    std::string name_, caption_;
};

class MemoryPalette : public IPalette {
public:
    void Clear() override { pages.clear(); }
    IPalettePage* AddPage(const std::string& name, const std::string& caption) override {
        pages.push_back(std::make_unique<MemoryPalettePage>(name, caption));
        return pages.back().get();
    }
    int PageCount() override { return static_cast<int>(pages.size()); }
    // Page and At return the same page. At keeps the memory type, so tests can call Resize and
    // Click on it.
    IPalettePage* Page(int index) override { return pages.at(index).get(); }
    MemoryPalettePage* At(int index) { return pages.at(index).get(); }

    std::vector<std::unique_ptr<MemoryPalettePage>> pages;
};

// ---------------------------------------------------------- menu preview

class MemoryMenuEntry : public IMenuEntry {
public:
    // The default empty caption is the one NewMenuBar gives the bar's root entry.
    explicit MemoryMenuEntry(std::string caption = "") : caption(std::move(caption)) {}
    std::string Caption() override { return caption; }
    void SetCaption(const std::string& text) override { caption = text; }
    std::string Name() override { return name; }
    void SetName(const std::string& text) override { name = text; }
    int Count() override { return static_cast<int>(entries.size()); }
    IMenuEntry* Get(int index) override;
    IMenuEntry* Add(const std::string& text) override;
    void Delete(int index) override;
    void Clear() override { entries.clear(); }

    // "File(Open,Recent(One)),Help": the sub-entries by captions.
    std::string Outline() const;

    std::string caption, name;
    // Owns the sub-entries; Delete and Clear free them together with everything nested below.
    std::vector<std::unique_ptr<MemoryMenuEntry>> entries;
};

// ---------------------------------------------------------- design window

class MemoryDesignWindow : public IDesignWindow {
public:
    std::string Name() override { return name; }
    void SetName(const std::string& text) override { name = text; }
    int Left() override { return left; }
    int Top() override { return top; }
    int Width() override { return width; }
    int Height() override { return height; }
    // Bounds set by the program raise no event.
    void SetBounds(int l, int t, int w, int h) override;
    std::string Caption() override { return caption; }
    void SetCaption(const std::string& text) override { caption = text; }
    bool StaysOnTop() override { return stayOnTop; }
    void SetStayOnTop(bool onTop) override { stayOnTop = onTop; }
    bool Visible() override { return visible; }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    TDesignCursor Cursor() override { return cursor; }
    void SetCursor(TDesignCursor c) override { cursor = c; }
    // Keeps only the last buffer presented, and counts every call, so tests can tell whether
    // anything was presented.
    void Present(const QImage& buffer) override {
        presented = buffer;
        ++presentCount;
    }
    const QImage& Presented() override { return presented; }
    IMenuEntry* MenuBar() override { return menu.get(); }
    // Replaces any current bar. The old bar and its entries are destroyed, so pointers taken from
    // it before no longer point to live entries.
    IMenuEntry* NewMenuBar() override {
        menu = std::make_unique<MemoryMenuEntry>();
        return menu.get();
    }
    void FreeMenuBar() override { menu.reset(); }
    MemoryMenuEntry* Menu() const { return menu.get(); }

    // The user's side: the window is moved or resized (bounds events), or
    // activated.
    void UserSetsBounds(int l, int t, int w, int h);
    void UserActivates();

    std::string name, caption;
    int left = 0, top = 0, width = 0, height = 0;
    bool stayOnTop = false, visible = false;
    TDesignCursor cursor = TDesignCursor::Default;
    QImage presented;
    int presentCount = 0;
    // Null until NewMenuBar, and null again after FreeMenuBar.
    std::unique_ptr<MemoryMenuEntry> menu;
};

// Makes memory windows and remembers how many.
class MemoryWindowFactory : public IDesignWindowFactory {
public:
    // Each call makes a fresh window and counts it. The caller owns the result.
    std::unique_ptr<IDesignWindow> CreateDesignWindow() override {
        ++created;
        return std::make_unique<MemoryDesignWindow>();
    }
    int created = 0;
};

// The memory window of a frame (null when it has none or another kind).
MemoryDesignWindow* WindowOf(const TWinFrame* frame);
