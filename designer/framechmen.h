// An empty borderless window that nothing shows (kept so that every window
// of the designer exists once).
#pragma once

#include <QWidget>

class Tframechmf : public QWidget {
    Q_OBJECT
public:
    explicit Tframechmf(QWidget* parent = nullptr);
};

extern Tframechmf* framechmf;
