// The "Frame List" window: the project as a tree of frames and their
// controls. The environment holds its tree view framelv and adds and removes
// the nodes itself; showing the window fills the tree afresh.
#pragma once

#include <QWidget>

class QAction;
class QGroupBox;
class QToolButton;
class ITreeView;
class TQtTreeView;
class TWinFrame;
class Tcomp;
class TwfProject;
struct TTreeNode;

class Tframelistv : public QWidget {
    Q_OBJECT
public:
    explicit Tframelistv(QWidget* parent = nullptr);

    TQtTreeView* framelv;
    QGroupBox* grb;
    QToolButton* SpeedButton1;  // move down
    QToolButton* SpeedButton2;  // move up
    // The tree's popup menu.
    QAction* MenuItem1;   // "Properties"
    QAction* DeleteMenu;  // "Delete"

    // Every frame in list order; the main frame's node gets image 2.
    static void PopulatefTree(ITreeView* tree, TwfProject* project);
    static void AddFrameInTree(ITreeView* tree, TWinFrame* frame);
    static void AddComponentinFrameTree(ITreeView* tree, TTreeNode* parent, Tcomp* control);

    void FormShow();
    void framelvClick();
    void framelvDblClick();
    void MenuItem1Click();
    void DeleteMenuClick();
    void SpeedButton1Click();
    void SpeedButton2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A right click makes the node under it the selected one, or leaves
    // none selected where there is no node.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The frame the selected node belongs to, made current; null without
    // a selected node or such a frame.
    TWinFrame* FrameOfSelection();
    void Move(int step);
};

extern Tframelistv* framelistv;
