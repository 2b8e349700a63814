// The views the model fills, implemented by the designer (and by tests).
#pragma once

#include <string>

// One node of the frames tree; the view owns it.
struct TTreeNode;

// The frames tree: one root node per frame, one nested node per control.
// Image indexes: 0 frame, 1 control, 2 main frame.
class IFramesTree {
public:
    virtual ~IFramesTree() = default;
    // First node of the whole tree (pre-order) whose text equals text, or null.
    virtual TTreeNode* FindNode(const std::string& text) = 0;
    // Appends a child of parent, or a root node at the end when parent is null.
    virtual TTreeNode* AddNode(TTreeNode* parent, const std::string& text, int imageIndex) = 0;
    // Deletes the node with all its child nodes.
    virtual void DeleteNode(TTreeNode* node) = 0;
    // First root node, or null for an empty tree.
    virtual TTreeNode* FirstNode() = 0;
    virtual std::string NodeText(TTreeNode* node) = 0;
    virtual void Clear() = 0;
};
