// The control palette: a page control with one page per category and a
// flat button per definition.
#pragma once

#include <QTabWidget>
#include <QWidget>
#include <string>
#include <vector>

#include "Views.h"

class QToolButton;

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

    QToolButton* Button(int index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::string caption_;
    // In the order they were added; they live as long as the page. Kept
    // here: a search of the page's children for each would make a layout
    // of n buttons take n * n steps.
    std::vector<QToolButton*> buttons_;
};

class TQtPalette : public QTabWidget, public IPalette {
    Q_OBJECT
public:
    explicit TQtPalette(QWidget* parent = nullptr);

    void Clear() override;
    IPalettePage* AddPage(const std::string& name, const std::string& caption) override;
    int PageCount() override;
    IPalettePage* Page(int index) override;

    TQtPalettePage* QtPage(int index) const;
};
