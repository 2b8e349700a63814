#include "framelistviewu.h"

#include <QTreeWidgetItemIterator>

// The model's opaque nodes are the widget's items.
static QTreeWidgetItem* Item(TTreeNode* node) { return reinterpret_cast<QTreeWidgetItem*>(node); }
static TTreeNode* Node(QTreeWidgetItem* item) { return reinterpret_cast<TTreeNode*>(item); }

TFramesTreeWidget::TFramesTreeWidget(QWidget* parent) : QTreeWidget(parent) { setHeaderHidden(true); }

TTreeNode* TFramesTreeWidget::FindNode(const std::string& text) {
    const QString wanted = QString::fromStdString(text);
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if ((*it)->text(0) == wanted) return Node(*it);
    return nullptr;
}

TTreeNode* TFramesTreeWidget::AddNode(TTreeNode* parent, const std::string& text, int imageIndex) {
    auto* item = parent ? new QTreeWidgetItem(Item(parent)) : new QTreeWidgetItem(this);
    item->setText(0, QString::fromStdString(text));
    item->setData(0, Qt::UserRole, imageIndex);
    if (parent) Item(parent)->setExpanded(true);
    return Node(item);
}

void TFramesTreeWidget::DeleteNode(TTreeNode* node) { delete Item(node); }

TTreeNode* TFramesTreeWidget::FirstNode() { return Node(topLevelItem(0)); }

std::string TFramesTreeWidget::NodeText(TTreeNode* node) {
    return node ? Item(node)->text(0).toStdString() : std::string();
}

void TFramesTreeWidget::Clear() { clear(); }
