// The "Frame List" window: the project as a tree of frames and their
// controls. The environment holds its tree view framelv and adds and removes
// the nodes itself.
#pragma once

#include <QWidget>

class TQtTreeView;

class Tframelistv : public QWidget {
    Q_OBJECT
public:
    explicit Tframelistv(QWidget* parent = nullptr);

    TQtTreeView* framelv;
};

extern Tframelistv* framelistv;
