// The "Properties" window: the selected control's properties in the
// two-column grid properties, which the environment fills; edits are
// written back into the control when they end.
#pragma once

#include <QWidget>

class Tcomp;
class TQtPropertyGrid;

class Tpropf : public QWidget {
    Q_OBJECT
public:
    explicit Tpropf(QWidget* parent = nullptr);

    TQtPropertyGrid* properties;

    // The rows of the single selected control; emptied otherwise.
    void FormShow();
    // The ellipsis button of a row: the editor the row's value or key names.
    void propertiesButtonClick(int row);
    // An edit has ended: a bounds action for undo, then UpdateControl, for
    // the control the rows were filled for.
    void propertiesEditingDone();
    // Writes the rows into control: bounds, popup, tooltip, caption, user
    // variables, then the name.
    void UpdateControl(Tcomp* control);

protected:
    void showEvent(QShowEvent* event) override;
};

extern Tpropf* propf;
