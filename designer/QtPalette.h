// The control palette: a page control with one page per category and a
// flat button per definition.
#pragma once

#include <QTabWidget>
#include <QWidget>

#include "Views.h"

class QToolButton;

// A page is both a widget of the tab control and the IPalettePage that palette code fills, with
// buttons added by name and placed at the coordinates given to PlaceButton.
class TQtPalettePage : public QWidget, public IPalettePage {
    Q_OBJECT
public:
    TQtPalettePage(const std::string& name, const std::string& caption);

    std::string Name() override;
    std::string Caption() override;
    int Width() override;
    void AddButton(const std::string& name, const std::string& hint, const QImage& glyph) override;
    int ButtonCount() override;
    std::string ButtonName(int index) override;
    void PlaceButton(int index, int x, int y) override;

    // The Qt button at index, for code that needs the widget itself.
    QToolButton* Button(int index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::string caption_;
};

// The palette is the tab control itself, and its pages are its tabs.
class TQtPalette : public QTabWidget, public IPalette {
    Q_OBJECT
public:
    explicit TQtPalette(QWidget* parent = nullptr);

    void Clear() override;
    IPalettePage* AddPage(const std::string& name, const std::string& caption) override;
    int PageCount() override;
    IPalettePage* Page(int index) override;

    // The page at index, typed as its Qt class rather than as the interface.
    TQtPalettePage* QtPage(int index) const;
};
