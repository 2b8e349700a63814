// The string-list editor: ListText holds the items joined with "`".
#pragma once

#include "ListEditor.h"

class Tstrlistf : public TListEditor {
    Q_OBJECT
public:
    explicit Tstrlistf(QWidget* parent = nullptr);
};

extern Tstrlistf* strlistf;
