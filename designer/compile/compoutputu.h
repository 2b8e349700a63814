// The "Compiler Messages" window: the build's output, one line per item,
// coloured by kind; a double-click leads to the source line a message names.
#pragma once

#include <QAbstractScrollArea>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "BuildMessages.h"

class QMenu;
class QAction;

// An owner-drawn list of text lines with a fixed item height. Adding lines
// costs the same however long the list is: only the visible lines are drawn.
class TMessageListBox : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TMessageListBox(QWidget* parent = nullptr);

    void Append(const QStringList& lines);
    // The text broken at blanks (a word too wide, anywhere) into lines that
    // fit the list's width, room kept for its vertical scroll bar.
    QStringList Fitting(const QString& text) const;
    // Shows the last lines, and keeps them shown as the window changes
    // until the user scrolls or the list is cleared.
    void ShowEnd();
    void Clear();
    int Count() const { return static_cast<int>(lines_.size()); }
    const QString& Item(int index) const { return lines_[index]; }
    const std::vector<QString>& Items() const { return lines_; }
    int Selected() const { return selected_; }
    void Select(int index);  // -1: none
    int ItemHeight() const;
    // The item's rectangle in the viewport's coordinates.
    QRect ItemRect(int index) const;
    int ItemAt(const QPoint& viewportPoint) const;

signals:
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void UpdateScrollBars();
    int VisibleItems() const;
    std::vector<QString> lines_;
    int selected_ = -1;
    int widest_ = 0;  // of the lines drawn so far, for the horizontal scroll bar
    bool followEnd_ = false;
};

class Tcompoutputf : public QWidget, public IBuildMessages {
    Q_OBJECT
public:
    explicit Tcompoutputf(QWidget* parent = nullptr);
    ~Tcompoutputf() override;

    TMessageListBox* listbox;
    QMenu* PopupMenu1;
    QAction* MenuItem1;  // "Copy Selected"
    QAction* MenuItem2;  // "Copy All"

    void AddLines(const QStringList& text) override;
    void Say(const QString& message) override;
    void ShowEnd() override;
    void Clear() override;
    void ShowMessages() override { show(); }
    int Count() const;
    std::string Line(int index) const;
    int Selected() const;  // -1 when no line is selected
    void Select(int index);

    // Where a double-clicked message's source place is shown: the source
    // editor, wired at the designer's start (ConnectBuildWindows).
    std::function<bool(const std::string& fileName, int line, int column)> ShowSourcePlace;

    void listboxDblClick();
    void MenuItem1Click();
    void MenuItem2Click();
};

extern Tcompoutputf* compoutputf;
