/*
 * Implements the model's tree-view interface on the Qt tree widget, where each model node pointer
 * is the widget item itself, cast by Item and Node, so no separate map is kept. Node text lives in
 * column 0. The image and selected indices are stored as item data under two user roles. The icon
 * shown is looked up in icons_ by the image index whenever images are set or the image list
 * changes. A null parent stands for the top level in inserting, counting and child lookup.
 */
#include "QtTreeView.h"

#include <QTreeWidgetItemIterator>

// Only column 0 is used, so no header is shown.
TQtTreeView::TQtTreeView(QWidget* parent) : QTreeWidget(parent) { setHeaderHidden(true); }

void TQtTreeView::Clear() { clear(); }

TTreeNode* TQtTreeView::AddNode(TTreeNode* parent, const std::string& text, int imageIndex) {
    // Appending is inserting at the current child count; with a null parent that is the top-level
    // count.
    return InsertNode(parent, ChildCount(parent), text, imageIndex);
}

void TQtTreeView::SetImageList(const QList<QIcon>& icons) {
    icons_ = icons;
    // Reapplies every item's stored indices, nested ones included, so nodes created before the
    // list was set get their icons now.
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        TTreeNode* node = Node(*it);
        SetImages(node, ImageIndex(node), SelectedIndex(node));
    }
}

void TQtTreeView::SetToolTips(bool on) {
    toolTips_ = on;
    // Switching off clears each tooltip to an empty string; new and renamed nodes follow toolTips_
    // as they change.
    for (QTreeWidgetItemIterator it(this); *it; ++it) (*it)->setToolTip(0, on ? (*it)->text(0) : QString());
}

TTreeNode* TQtTreeView::InsertNode(TTreeNode* parent, int index, const std::string& text, int imageIndex) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, QString::fromStdString(text));
    if (toolTips_) item->setToolTip(0, item->text(0));
    if (parent) {
        Item(parent)->insertChild(index, item);
        // The parent is expanded on every insert, so a new child is always visible.
        Item(parent)->setExpanded(true);
    } else {
        insertTopLevelItem(index, item);
    }
    // Both indices start as imageIndex, and SetImages also sets the icon when a list is present.
    SetImages(Node(item), imageIndex, imageIndex);
    return Node(item);
}

// Deleting the item also removes its children from the tree, so pointers held to any of those
// nodes no longer name items.
void TQtTreeView::DeleteNode(TTreeNode* node) { delete Item(node); }

TTreeNode* TQtTreeView::FindNode(const std::string& text) {
    const QString wanted = QString::fromStdString(text);
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if ((*it)->text(0) == wanted) return Node(*it);
    return nullptr;
}

// On an empty tree topLevelItem(0) is null, so this gives nullptr.
TTreeNode* TQtTreeView::FirstNode() { return Node(topLevelItem(0)); }

// A top-level item has no parent item, so its Parent is nullptr.
TTreeNode* TQtTreeView::Parent(TTreeNode* node) { return node ? Node(Item(node)->parent()) : nullptr; }

int TQtTreeView::ChildCount(TTreeNode* parent) {
    return parent ? Item(parent)->childCount() : topLevelItemCount();
}

TTreeNode* TQtTreeView::Child(TTreeNode* parent, int index) {
    return Node(parent ? Item(parent)->child(index) : topLevelItem(index));
}

int TQtTreeView::IndexOf(TTreeNode* node) {
    if (!node) return -1;
    QTreeWidgetItem* item = Item(node);
    // Top-level items have no parent item, so their index comes from the widget's top-level list.
    return item->parent() ? item->parent()->indexOfChild(item) : indexOfTopLevelItem(item);
}

std::string TQtTreeView::NodeText(TTreeNode* node) {
    return node ? Item(node)->text(0).toStdString() : std::string();
}

void TQtTreeView::SetNodeText(TTreeNode* node, const std::string& text) {
    if (!node) return;
    Item(node)->setText(0, QString::fromStdString(text));
    if (toolTips_) Item(node)->setToolTip(0, Item(node)->text(0));
}

int TQtTreeView::ImageIndex(TTreeNode* node) { return node ? Item(node)->data(0, kImageRole).toInt() : -1; }

int TQtTreeView::SelectedIndex(TTreeNode* node) {
    return node ? Item(node)->data(0, kSelectedImageRole).toInt() : -1;
}

void TQtTreeView::SetImages(TTreeNode* node, int imageIndex, int selectedIndex) {
    if (!node) return;
    Item(node)->setData(0, kImageRole, imageIndex);
    Item(node)->setData(0, kSelectedImageRole, selectedIndex);
    // With no image list, icons are left unchanged. Otherwise an index outside the list, such as
    // -1, or 5 with five icons, clears the icon. The selected index is only stored; the icon
    // always follows imageIndex.
    if (!icons_.isEmpty())
        Item(node)->setIcon(0, imageIndex >= 0 && imageIndex < icons_.size() ? icons_[imageIndex] : QIcon());
}

TTreeNode* TQtTreeView::Selected() {
    QTreeWidgetItem* current = currentItem();
    // The current item counts only while it is selected; otherwise the first selected item is
    // used, and nullptr if there is none.
    if (current && current->isSelected()) return Node(current);
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : Node(selected.first());
}

void TQtTreeView::Select(TTreeNode* node) {
    if (node)
        setCurrentItem(Item(node));
    else {
        // Setting a null current item may leave items selected, so the selection is also cleared
        // and Selected then returns nullptr.
        setCurrentItem(nullptr);
        clearSelection();
    }
}
