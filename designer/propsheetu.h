// The "Properties" window: the selected control's properties in the
// two-column grid properties, which the environment fills.
#pragma once

#include <QWidget>

class TQtPropertyGrid;

class Tpropf : public QWidget {
    Q_OBJECT
public:
    explicit Tpropf(QWidget* parent = nullptr);

    TQtPropertyGrid* properties;
};

extern Tpropf* propf;
