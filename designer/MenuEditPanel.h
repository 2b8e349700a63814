// What the two menu editors share: a read-only tree with a popup menu of
// commands, and below it the panel of edit fields ("Name", "Caption",
// "Bitmap", the read-only "ID") with the apply button.
#pragma once

#include "EditorSupport.h"
#include "MenuEdit.h"

class QLineEdit;
class QPushButton;
class QWidget;
class TQtTreeView;

// The editor windows derive from it, so the fields are theirs.
class TMenuEditPanel {
public:
    // The tree and the panel fill form, one above the other: the tree takes
    // the width and what the panel leaves of the height.
    TMenuEditPanel(QWidget* form, const char* treeName);

    TQtTreeView* tree;
    QWidget* Panel1;
    QLineEdit* n1;
    QLineEdit* c1;
    QLineEdit* bit;
    QLineEdit* mid;
    QPushButton* BitBtn2;

    // The four fields from the item: identifier, caption, bitmap, "ID_" + identifier.
    void FillFields(const TWinMenuItem& item);
    // n1, c1, bit and mid emptied.
    void ClearFields();
    // The fields written into the selected node's entry through edit; mid
    // then shows the new identifier.
    void Apply(TMenuEdit edit);
};
