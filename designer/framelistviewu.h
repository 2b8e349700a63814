// The frames tree: a Qt tree widget seen by the model as its frames tree.
#pragma once

#include <QTreeWidget>

#include "Views.h"

class TFramesTreeWidget : public QTreeWidget, public IFramesTree {
    Q_OBJECT
public:
    explicit TFramesTreeWidget(QWidget* parent = nullptr);

    TTreeNode* FindNode(const std::string& text) override;
    TTreeNode* AddNode(TTreeNode* parent, const std::string& text, int imageIndex) override;
    void DeleteNode(TTreeNode* node) override;
    TTreeNode* FirstNode() override;
    std::string NodeText(TTreeNode* node) override;
    void Clear() override;
};
