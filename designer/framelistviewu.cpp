/*
 * The Frame List window shows the project as a tree whose root nodes are its frames and whose
 * deeper nodes follow each control's Children, rebuilt from scratch every time the window is
 * shown. Commands find their target through FrameOfSelection, which maps the selected node's root
 * text back to a frame and makes it the project's current frame. A click makes a control the only
 * selected one and shows its properties, a double click brings a frame to the front, the popup
 * menu opens properties or deletes, and the arrow buttons swap a control with a sibling in both
 * the model and the tree. A filter on the tree's viewport makes a right click pick the node under
 * it before the popup menu appears.
 */
#include "framelistviewu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QToolButton>

#include "FormSupport.h"
#include "FrameWinClasses.h"
#include "Guarded.h"
#include "QtTreeView.h"
#include "framepropu.h"
#include "propsheetu.h"

Tframelistv* framelistv = nullptr;

namespace {


// The frame node above node (node itself for a root).
TTreeNode* RootOf(ITreeView* tree, TTreeNode* node) {
    while (node && tree->Parent(node)) node = tree->Parent(node);
    // A null node stays null, because the loop does not run.
    return node;
}

const char* const kDeleteFrameCaption = "Delete Frame";
const char* const kDeleteFrameText =
    "Are you sure that you want to permantly delete the frame? this action cannot be undone!";

// The images of the frames tree by index: a frame, a control, the main
// frame (a frame with a gold title bar and a star).
QList<QIcon> TreeImages() {
    // Every icon starts as a transparent 16×16 pixmap, so only what the lambda draws shows.
    auto image = [](auto draw) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        draw(painter);
        return QIcon(pixmap);
    };
    // The frame outline is 13×11 at (1,2), with a 3-pixel title strip; images 0 and 2 differ only
    // in the strip's colour and in image 2's star.
    auto frame = [](QPainter& g, const QColor& title) {
        g.setPen(QColor(64, 64, 64));
        g.setBrush(Qt::white);
        g.drawRect(1, 2, 13, 11);
        g.fillRect(2, 3, 12, 3, title);
    };
    return {image([&](QPainter& g) { frame(g, QColor(48, 96, 192)); }),
            image([](QPainter& g) {
                g.setPen(QColor(96, 96, 96));
                g.setBrush(QColor(224, 224, 224));
                g.drawRect(2, 5, 11, 6);
            }),
            image([&](QPainter& g) {
                frame(g, QColor(216, 160, 0));
                g.setPen(Qt::NoPen);
                g.setBrush(QColor(216, 160, 0));
                const QPolygon star(
                    {{8, 7}, {9, 9}, {12, 9}, {10, 11}, {11, 13}, {8, 12}, {5, 13}, {6, 11}, {4, 9}, {7, 9}});
                g.drawPolygon(star);
            })};
}

}  // namespace

Tframelistv::Tframelistv(QWidget* parent) : QWidget(parent) {
    SetUpForm(this, "Frame List", true);
    // The tree is read-only, with no drag and drop. The filter goes on the viewport because that
    // is the widget that gets the mouse events.
    framelv = new TQtTreeView(this);
    framelv->setObjectName("framelv");
    framelv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    framelv->setDragDropMode(QAbstractItemView::NoDragDrop);
    framelv->SetImageList(TreeImages());
    framelv->SetToolTips(true);
    framelv->viewport()->installEventFilter(this);
    grb = new QGroupBox(this);
    grb->setObjectName("grb");
    SpeedButton1 = new QToolButton(grb);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setArrowType(Qt::DownArrow);
    SpeedButton1->setToolTip("Move down");
    SpeedButton1->setGeometry(8, 8, 26, 26);
    SpeedButton2 = new QToolButton(grb);
    SpeedButton2->setObjectName("SpeedButton2");
    SpeedButton2->setArrowType(Qt::UpArrow);
    SpeedButton2->setToolTip("Move up");
    SpeedButton2->setGeometry(8, 40, 26, 26);
    grb->resize(42, 74);

    // The tree's own actions make up its popup menu; by the time it opens, the event filter has
    // already made the clicked node current.
    framelv->setContextMenuPolicy(Qt::ActionsContextMenu);
    MenuItem1 = new QAction("Properties", framelv);
    DeleteMenu = new QAction("Delete", framelv);
    framelv->addAction(MenuItem1);
    framelv->addAction(DeleteMenu);

    BindCommand(this, framelv, &QTreeWidget::itemClicked, &Tframelistv::framelvClick);
    BindCommand(this, framelv, &QTreeWidget::itemDoubleClicked, &Tframelistv::framelvDblClick);
    BindCommand(this, MenuItem1, &QAction::triggered, &Tframelistv::MenuItem1Click);
    BindCommand(this, DeleteMenu, &QAction::triggered, &Tframelistv::DeleteMenuClick);
    BindCommand(this, SpeedButton1, &QToolButton::clicked, &Tframelistv::SpeedButton1Click);
    BindCommand(this, SpeedButton2, &QToolButton::clicked, &Tframelistv::SpeedButton2Click);
    CloseOnEscape(this);
    setGeometry(1400, 191, 240, 360);
}

void Tframelistv::PopulatefTree(ITreeView* tree, TwfProject* project) {
    // With no tree or no project, nothing is added.
    if (!tree || !project) return;
    for (int32_t i = 0; i < project->Frames->Count(); ++i) AddFrameInTree(tree, project->Frames->GetFrame(i));
}

void Tframelistv::AddFrameInTree(ITreeView* tree, TWinFrame* frame) {
    // The node text is the frame's Name, and the commands later find the frame again by that text.
    TTreeNode* node = tree->AddNode(nullptr, frame->Name, frame->IsMain ? kImageMainFrame : kImageFrame);
    for (Tcomp* c : frame->Comps.Items()) AddComponentinFrameTree(tree, node, c);
}

void Tframelistv::AddComponentinFrameTree(ITreeView* tree, TTreeNode* parent, Tcomp* control) {
    TTreeNode* node = tree->AddNode(parent, control->Name, kImageControl);
    // Recursion goes as deep as the controls are nested.
    for (Tcomp* c : control->Children.Items()) AddComponentinFrameTree(tree, node, c);
}

void Tframelistv::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // FormShow runs on every showing, so the tree always mirrors the project as it is at that
    // moment.
    Guarded([this] { FormShow(); });
}

void Tframelistv::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The tree leaves 50 pixels on the right for the button group, and its width never goes below
    // 0 in a narrow window.
    framelv->setGeometry(0, 0, std::max(0, width() - 50), height());
    grb->move(framelv->width() + 3, 75);
}

bool Tframelistv::eventFilter(QObject* watched, QEvent* event) {
    // Only events on the tree's viewport are handled here; everything else goes to the base class.
    if (watched != framelv->viewport()) return QWidget::eventFilter(watched, event);
    QPoint at;
    // Two routes count: a right mouse press, and a context-menu event raised by the mouse. A
    // keyboard context menu returns false here and keeps the current node.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
        at = static_cast<QMouseEvent*>(event)->position().toPoint();
    else if (event->type() == QEvent::ContextMenu &&
             static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse)
        at = static_cast<QContextMenuEvent*>(event)->pos();
    else
        return false;
    // The expander belongs to its node's row: the node under the click,
    // whatever part of the row, is the one the commands act on.
    if (QTreeWidgetItem* item = framelv->itemAt(at)) {
        framelv->setCurrentItem(item);
    } else {
        framelv->setCurrentItem(nullptr);
        framelv->clearSelection();
    }
    // A right press on an expander folds nothing.
    return event->type() == QEvent::MouseButtonPress;
}

void Tframelistv::FormShow() {
    // Every node is dropped before the refill, so nodes of deleted frames or controls do not stay
    // behind.
    framelv->Clear();
    PopulatefTree(framelv, CurrentProject());
}

TWinFrame* Tframelistv::FrameOfSelection() {
    TwfProject* p = CurrentProject();
    TTreeNode* node = framelv->Selected();
    if (!p || !node) return nullptr;
    // The frame is looked up by the root node's text; when none matches, the project's current
    // frame stays as it was.
    TWinFrame* f = p->Frames->FindFrame(framelv->NodeText(RootOf(framelv, node)));
    if (f) p->Frames->Current = f;
    return f;
}

void Tframelistv::framelvClick() {
    TwfProject* p = CurrentProject();
    TTreeNode* node = framelv->Selected();
    TWinFrame* f = FrameOfSelection();
    // A non-null f means the project was found as well. Clicking a frame's own root node only
    // makes that frame current.
    if (!f || !framelv->Parent(node)) return;
    // FindDeep searches the nested controls too, by the node's text.
    Tcomp* c = f->Comps.FindDeep(framelv->NodeText(node));
    if (!c) return;
    // Every previously selected control is unflagged first, so the clicked control ends up as the
    // only one selected.
    for (Tcomp* s : p->Selection.Items()) s->Selected = false;
    p->Selection.Clear();
    c->Selected = true;
    // For a tab page, every page of its tab control is hidden and then this one is made visible,
    // so clicking a page brings it to the front.
    if (c->IsTabPage()) {
        if (Tcomp* tabControl = f->Comps.FindDeep(c->ParentName)) tabControl->HideAllTabs();
        c->Visible = true;
    }
    p->Selection.Add(c);
    if (Tenviroment* env = CurrentEnvironment()) env->ShowProperties(c);
}

void Tframelistv::framelvDblClick() {
    TwfProject* p = CurrentProject();
    TTreeNode* node = framelv->Selected();
    if (!p || !node) return;
    // Only a root node brings its frame forward; a control node does nothing here, even when a
    // frame shares its name.
    if (TWinFrame* f = p->Frames->FindFrame(framelv->NodeText(node)); f && !framelv->Parent(node)) f->BringToFront();
}

void Tframelistv::MenuItem1Click() {
    TTreeNode* node = framelv->Selected();
    if (!node || !FrameOfSelection()) return;
    // A control node raises the property window without a modal wait, while a frame node opens the
    // frame dialog modally on that node.
    if (framelv->Parent(node)) {
        if (propf) {
            propf->show();
            propf->raise();
        }
    } else if (framepropf) {
        framepropf->FrameNode = node;
        RunModal(*framepropf);
    }
}

void Tframelistv::DeleteMenuClick() {
    TwfProject* p = CurrentProject();
    TTreeNode* node = framelv->Selected();
    TWinFrame* f = FrameOfSelection();
    Tenviroment* env = CurrentEnvironment();
    if (!f || !env) return;
    // A control is deleted by name with no confirmation; only deleting a whole frame asks the user
    // first.
    if (framelv->Parent(node)) {
        env->DeleteControl(framelv->NodeText(node));
        env->RefreshProperties();
        return;
    }
    if (!Prompter().Confirm(kDeleteFrameCaption, kDeleteFrameText)) return;
    // The main-frame pointer is cleared before the delete, so the project is not left pointing at
    // the removed frame.
    if (p->MainFrame == f) p->MainFrame = nullptr;
    env->DeleteFrame(f->Name);
    env->RefreshProperties();
}

// Down means the next sibling (+1); up, on the next line, means the previous one (-1).
void Tframelistv::SpeedButton1Click() { Move(+1); }

void Tframelistv::SpeedButton2Click() { Move(-1); }

// Exchanges the selected control with its next (step 1) or previous sibling
// in the model and in the tree; the nodes of its children move with it.
void Tframelistv::Move(int step) {
    TTreeNode* node = framelv->Selected();
    // Root nodes are frames, and frames are not reordered here.
    if (!node || !framelv->Parent(node)) return;
    TWinFrame* f = FrameOfSelection();
    if (!f) return;
    Tcomp* moved = f->Comps.FindDeep(framelv->NodeText(node));
    if (!moved) return;
    TTreeNode* parentNode = framelv->Parent(node);
    const int at = framelv->IndexOf(node);
    // For example, a control in row 2 moving up gets row 1 as its sibling; row 0 moving up asks
    // for row -1, which the check below rejects.
    TTreeNode* siblingNode = framelv->Child(parentNode, at + step);
    if (at + step < 0 || !siblingNode) return;
    Tcomp* sibling = f->Comps.FindDeep(framelv->NodeText(siblingNode));
    if (!sibling) return;
    // The sibling's ParentName finds the control both share. When there is none, they are
    // top-level controls held in the frame's Comps.
    Tcomp* parent = f->Comps.FindDeep(sibling->ParentName);
    TCompList& list = parent ? parent->Children : f->Comps;
    // The exchange uses each control's index in the model list, looked up by name, rather than its
    // tree row.
    const int32_t a = list.IndexOfName(moved->Name);
    const int32_t b = list.IndexOfName(sibling->Name);
    if (a < 0 || b < 0) return;
    list.Exchange(a, b);

    // Taking the item out of its row and inserting it at at + step carries its child nodes with
    // it: rows A, B, C with B moving up become B, A, C. The expanded state is read before the move
    // and set again after it.
    QTreeWidgetItem* item = TQtTreeView::Item(node);
    QTreeWidgetItem* holder = item->parent();
    const bool expanded = item->isExpanded();
    holder->takeChild(at);
    holder->insertChild(at + step, item);
    item->setExpanded(expanded);
    // The moved node is selected again, so repeated clicks keep moving the same control.
    framelv->Select(node);
    framelv->viewport()->update();
}
