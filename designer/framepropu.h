// The "Frame Properties" dialog: one frame's name, caption, bounds, popup
// menu, styles, colour and main flag.
#pragma once

#include <QDialog>

class Tframepropf : public QDialog {
    Q_OBJECT
public:
    explicit Tframepropf(QWidget* parent = nullptr);
};

extern Tframepropf* framepropf;
