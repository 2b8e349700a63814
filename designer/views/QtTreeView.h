// A Qt tree widget seen by the model as a tree view: the frames tree and
// the popup-menu trees. Nodes keep their image and selected index as item
// data of column 0.
#pragma once

#include <QIcon>
#include <QList>
#include <QTreeWidget>

#include "Views.h"

class TQtTreeView : public QTreeWidget, public ITreeView {
    Q_OBJECT
public:
    static constexpr int kImageRole = Qt::UserRole;
    static constexpr int kSelectedImageRole = Qt::UserRole + 1;

    explicit TQtTreeView(QWidget* parent = nullptr);

    void Clear() override;
    TTreeNode* AddNode(TTreeNode* parent, const std::string& text, int imageIndex) override;
    TTreeNode* InsertNode(TTreeNode* parent, int index, const std::string& text, int imageIndex) override;
    void DeleteNode(TTreeNode* node) override;
    TTreeNode* FindNode(const std::string& text) override;
    TTreeNode* FirstNode() override;
    TTreeNode* Parent(TTreeNode* node) override;
    int ChildCount(TTreeNode* parent) override;
    TTreeNode* Child(TTreeNode* parent, int index) override;
    int IndexOf(TTreeNode* node) override;
    std::string NodeText(TTreeNode* node) override;
    void SetNodeText(TTreeNode* node, const std::string& text) override;
    int ImageIndex(TTreeNode* node) override;
    int SelectedIndex(TTreeNode* node) override;
    void SetImages(TTreeNode* node, int imageIndex, int selectedIndex) override;
    TTreeNode* Selected() override;
    void Select(TTreeNode* node) override;

    // The icon a node shows for each image index (none beyond the list).
    void SetImageList(const QList<QIcon>& icons);
    // Each node's text also as its tooltip, for names too long to show.
    void SetToolTips(bool on);

    // The model's opaque nodes are the widget's items.
    static QTreeWidgetItem* Item(TTreeNode* node) { return reinterpret_cast<QTreeWidgetItem*>(node); }
    static TTreeNode* Node(QTreeWidgetItem* item) { return reinterpret_cast<TTreeNode*>(item); }

private:
    QList<QIcon> icons_;
    bool toolTips_ = false;
};
