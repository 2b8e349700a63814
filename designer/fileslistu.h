// The file-list editor: ListText holds the paths joined with "?".
#pragma once

#include "ListEditor.h"

class QPushButton;

class Tfilelistf : public TListEditor {
    Q_OBJECT
public:
    explicit Tfilelistf(QWidget* parent = nullptr);

    // "Load Files": the open dialog, several files, appended in its order.
    QPushButton* b1;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void b1Click();
};

extern Tfilelistf* filelistf;
