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
    ~Tpropf() override;

    TQtPropertyGrid* properties;

    // The rows of the single selected control; emptied otherwise.
    void FormShow();
    // The ellipsis button of a row: the editor the row's value or key names.
    // What a chooser gives reaches the control when the chooser closes.
    void propertiesButtonClick(int row);
    // The user has typed into a row and the edit has ended: UpdateControl,
    // for the control the rows were filled for, and a bounds action for
    // undo when that changed the control. A chooser's result counts alike.
    void propertiesEditingDone(int row);
    // Writes the row into control, that row only: the others may show the
    // control as it was before a change made elsewhere.
    void UpdateControl(Tcomp* control, int row);

protected:
    void showEvent(QShowEvent* event) override;
};

extern Tpropf* propf;
