// The views the model fills and the windows it drives, seen through small
// interfaces: the designer implements them with Qt widgets, tests with
// in-memory ones, and the tools go without (a null view is simply not
// updated). No header of the model names a widget.
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "StrUtils.h"

class TWinFrame;

// ------------------------------------------------------------ tree views

// One node of a tree view; the view owns it.
struct TTreeNode;

// Image indexes of the frames tree.
inline constexpr int kImageFrame = 0;
inline constexpr int kImageControl = 1;
inline constexpr int kImageMainFrame = 2;
// Image indexes of the popup-menu trees: a menu or an entry with children,
// and a leaf item.
inline constexpr int kImageMenu = 0;
inline constexpr int kImageMenuItem = 1;

// A tree view of named nodes: the frames tree (one root node per frame, one
// nested node per control) and the popup-menu trees (one root node per
// popup menu, one nested node per item). A null parent stands for the
// invisible root, whose children are the root nodes.
class ITreeView {
public:
    virtual ~ITreeView() = default;
    virtual void Clear() = 0;
    // Appends a child of parent, or a root node at the end when parent is
    // null; image and selected index both imageIndex.
    virtual TTreeNode* AddNode(TTreeNode* parent, const std::string& text, int imageIndex) = 0;
    // Inserts a node at index among parent's children (0 = first).
    virtual TTreeNode* InsertNode(TTreeNode* parent, int index, const std::string& text, int imageIndex) = 0;
    // Deletes the node with all its child nodes.
    virtual void DeleteNode(TTreeNode* node) = 0;
    // First node of the whole tree (pre-order) whose text equals text, or null.
    virtual TTreeNode* FindNode(const std::string& text) = 0;
    // First root node, or null for an empty tree.
    virtual TTreeNode* FirstNode() = 0;
    virtual TTreeNode* Parent(TTreeNode* node) = 0;
    virtual int ChildCount(TTreeNode* parent) = 0;
    virtual TTreeNode* Child(TTreeNode* parent, int index) = 0;
    // Position among its siblings; -1 for null.
    virtual int IndexOf(TTreeNode* node) = 0;
    virtual std::string NodeText(TTreeNode* node) = 0;
    virtual void SetNodeText(TTreeNode* node, const std::string& text) = 0;
    virtual int ImageIndex(TTreeNode* node) = 0;
    virtual int SelectedIndex(TTreeNode* node) = 0;
    virtual void SetImages(TTreeNode* node, int imageIndex, int selectedIndex) = 0;
    // The selected node, or null.
    virtual TTreeNode* Selected() = 0;
    virtual void Select(TTreeNode* node) = 0;
};

// --------------------------------------------------------- property grid

// How a row's value is edited.
enum class TRowEditor { Plain, Ellipsis, PickList };

// A two-column grid of key and value texts. Rows are addressed by index or
// by key: the first row whose key equals it without regard to ASCII case.
class IPropertyGrid {
public:
    virtual ~IPropertyGrid() = default;
    // The name of the control the rows were filled for (empty for none): an
    // edit still open when the rows are filled again belongs to it, not to
    // a control selected since.
    std::string Subject;
    // What each row showed of that control when it was last read from it:
    // a row is shown anew only when the control changed since, so a value
    // typed but refused stays as typed.
    TStringList Shown;
    // Every row removed.
    virtual void Clear() = 0;
    virtual int RowCount() = 0;
    // Answers the new row's index.
    virtual int AppendRow(const std::string& key, const std::string& value) = 0;
    virtual std::string Key(int row) = 0;
    virtual std::string Value(int row) = 0;
    virtual void SetValue(int row, const std::string& value) = 0;
    virtual bool ReadOnly(int row) = 0;
    virtual void SetReadOnly(int row, bool readOnly) = 0;
    virtual TRowEditor Editor(int row) = 0;
    virtual void SetEditor(int row, TRowEditor editor) = 0;
    virtual TStringList PickList(int row) = 0;
    virtual void SetPickList(int row, const TStringList& items) = 0;
    virtual int CurrentRow() = 0;
    virtual void SetCurrentRow(int row) = 0;
    // Leading columns shown fixed: 1 keeps the keys from being edited.
    virtual int FixedCols() = 0;
    virtual void SetFixedCols(int count) = 0;

    // By key. -1 when no row has the key.
    int FindRow(const std::string& key) {
        for (int i = 0, n = RowCount(); i < n; ++i)
            if (SameText(Key(i), key)) return i;
        return -1;
    }
    // Empty for a missing key.
    std::string ValueOf(const std::string& key) {
        const int row = FindRow(key);
        return row < 0 ? std::string() : Value(row);
    }
    // A missing key gets a new row.
    void SetValueOf(const std::string& key, const std::string& value) {
        const int row = FindRow(key);
        if (row < 0)
            AppendRow(key, value);
        else
            SetValue(row, value);
    }
    void SetReadOnlyOf(const std::string& key, bool readOnly) {
        const int row = FindRow(key);
        if (row >= 0) SetReadOnly(row, readOnly);
    }
    void SetEditorOf(const std::string& key, TRowEditor editor) {
        const int row = FindRow(key);
        if (row >= 0) SetEditor(row, editor);
    }
    // A row given pick-list items becomes a pick-list row.
    void SetPickListOf(const std::string& key, const TStringList& items) {
        const int row = FindRow(key);
        if (row < 0) return;
        SetPickList(row, items);
        if (!items.empty()) SetEditor(row, TRowEditor::PickList);
    }
};

// ----------------------------------------------------------------- lists

// A list box of text lines (the Extra Functions list).
class IListBox {
public:
    virtual ~IListBox() = default;
    virtual void Clear() = 0;
    virtual void Add(const std::string& line) = 0;
    virtual int Count() = 0;
    virtual std::string Line(int index) = 0;
};

// --------------------------------------------------------------- palette

// One page of the palette: one category of the control library.
class IPalettePage {
public:
    virtual ~IPalettePage() = default;
    // The component name ("tab" + index) and the shown caption.
    virtual std::string Name() = 0;
    virtual std::string Caption() = 0;
    virtual int Width() = 0;
    // A flat button named name, with its hint and its glyph; clicking it
    // calls TCHClass::PaletteButtonClick with the name.
    virtual void AddButton(const std::string& name, const std::string& hint, const QImage& glyph) = 0;
    virtual int ButtonCount() = 0;
    virtual std::string ButtonName(int index) = 0;
    virtual void PlaceButton(int index, int x, int y) = 0;
};

// The palette page control. A page lays out its buttons through
// TCHClass::PalettePageResize whenever its size changes.
class IPalette {
public:
    virtual ~IPalette() = default;
    // Every page freed with its buttons.
    virtual void Clear() = 0;
    // A new page at the end, shown.
    virtual IPalettePage* AddPage(const std::string& name, const std::string& caption) = 0;
    virtual int PageCount() = 0;
    virtual IPalettePage* Page(int index) = 0;
};

// ---------------------------------------------------------- menu preview

// An entry of a design window's menu bar, or the bar itself: captions for
// preview only, no commands.
class IMenuEntry {
public:
    virtual ~IMenuEntry() = default;
    virtual std::string Caption() = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    // The component name (empty until set).
    virtual std::string Name() = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual int Count() = 0;
    virtual IMenuEntry* Get(int index) = 0;
    // A new sub-entry at the end.
    virtual IMenuEntry* Add(const std::string& caption) = 0;
    // Frees the sub-entry at index with its own sub-entries.
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
};

// ---------------------------------------------------------- design window

enum class TMouseButton { Left, Right, Middle };

// The state of the modifier keys and mouse buttons during an event.
using TShiftState = int32_t;
inline constexpr TShiftState kShiftShift = 1;
inline constexpr TShiftState kShiftAlt = 2;
inline constexpr TShiftState kShiftCtrl = 4;
inline constexpr TShiftState kShiftLeft = 8;
inline constexpr TShiftState kShiftRight = 16;
inline constexpr TShiftState kShiftMiddle = 32;

// Windows virtual-key codes of the keys the design surface handles.
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;
inline constexpr int kKeyDelete = 46;
inline constexpr int kKeyC = 67;
inline constexpr int kKeyV = 86;
inline constexpr int kKeyZ = 90;

enum class TDesignCursor { Default, Drag };

class IDesignWindow;

// The handlers a design window calls; an unset one leaves its event alone.
// Points are client coordinates of the window (below its menu bar), which
// are the frame's coordinates.
struct TDesignWindowEvents {
    std::function<void(IDesignWindow* sender, TMouseButton button, TShiftState shift, int x, int y)> MouseDown;
    std::function<void(IDesignWindow* sender, TMouseButton button, TShiftState shift, int x, int y)> MouseUp;
    std::function<void(IDesignWindow* sender, TShiftState shift, int x, int y)> MouseMove;
    std::function<void(IDesignWindow* sender)> DblClick;
    // key is a virtual-key code; the handler may set it to 0 to swallow it.
    std::function<void(IDesignWindow* sender, int& key, TShiftState shift)> KeyDown;
    std::function<void(IDesignWindow* sender)> Activate;
    std::function<void(IDesignWindow* sender)> Resize;
    std::function<void(IDesignWindow* sender)> ChangeBounds;  // moved or resized
    std::function<void(IDesignWindow* sender)> Paint;
};

// The design window of a frame: a blank top-level window without owner
// whose events go to the design-surface handlers and which shows the
// frame's back buffer.
class IDesignWindow {
public:
    virtual ~IDesignWindow() = default;

    // The frame this window belongs to (the form's tag).
    TWinFrame* Tag = nullptr;
    TDesignWindowEvents Events;

    virtual std::string Name() = 0;
    virtual void SetName(const std::string& name) = 0;
    // Outer position and size.
    virtual int Left() = 0;
    virtual int Top() = 0;
    virtual int Width() = 0;
    virtual int Height() = 0;
    virtual void SetBounds(int left, int top, int width, int height) = 0;
    virtual std::string Caption() = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual bool StaysOnTop() = 0;
    virtual void SetStayOnTop(bool onTop) = 0;
    virtual bool Visible() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual TDesignCursor Cursor() = 0;
    virtual void SetCursor(TDesignCursor cursor) = 0;
    // Shows the back buffer until the next one; the window keeps a shared
    // copy, so presenting costs no pixel copy.
    virtual void Present(const QImage& buffer) = 0;
    virtual const QImage& Presented() = 0;
    // The menu bar, or null while the window has none.
    virtual IMenuEntry* MenuBar() = 0;
    // A new empty menu bar, owned by the window, replacing any other.
    virtual IMenuEntry* NewMenuBar() = 0;
    // Frees and removes the menu bar.
    virtual void FreeMenuBar() = 0;
};

// Makes the design windows of frames. The designer installs the Qt one in
// the environment; without one, frames have no window.
class IDesignWindowFactory {
public:
    virtual ~IDesignWindowFactory() = default;
    virtual std::unique_ptr<IDesignWindow> CreateDesignWindow() = 0;
};

// ------------------------------------------------------------ all views

// What the environment reaches; any of them may be null.
struct TViews {
    ITreeView* Tree = nullptr;             // the frames tree
    IPropertyGrid* Props = nullptr;        // the Properties window's grid
    IListBox* ProcList = nullptr;          // the Extra Functions list
    IDesignWindowFactory* Windows = nullptr;
};
