// A code view that nothing shows: an editor with a "Copy" popup menu.
#pragma once

#include <QWidget>

class QMenu;
class QsciScintilla;

class Tdbgcodef : public QWidget {
    Q_OBJECT
public:
    explicit Tdbgcodef(QWidget* parent = nullptr);

    QsciScintilla* memo1;
    QMenu* PopupMenu1;

    // Copy: the editor's selection to the clipboard.
    void MenuItem1Click();
};

extern Tdbgcodef* dbgcodef;
