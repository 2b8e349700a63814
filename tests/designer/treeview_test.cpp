// The tree-view widget as the frames tree and as a popup-menu tree.
#include <QTreeWidgetItem>
#include <memory>

#include "FrameWinClasses.h"
#include "MemoryViews.h"
#include "QtTreeView.h"
#include "WidgetTest.h"

namespace {

// "A[0](B[1])": texts with image indexes, as the widget holds them.
std::string Outline(QTreeWidgetItem* item) {
    std::string out = item->text(0).toStdString() + "[" +
                      std::to_string(item->data(0, TQtTreeView::kImageRole).toInt());
    const int selected = item->data(0, TQtTreeView::kSelectedImageRole).toInt();
    // The selected-image index is added after "/" only when it differs from the normal one, for
    // example "B[0/1]".
    if (selected != item->data(0, TQtTreeView::kImageRole).toInt()) out += "/" + std::to_string(selected);
    out += "]";
    if (item->childCount() > 0) {
        out += "(";
        for (int i = 0; i < item->childCount(); ++i) out += (i ? "," : "") + Outline(item->child(i));
        out += ")";
    }
    return out;
}

std::string Outline(TQtTreeView& tree) {
    std::string out;
    // Top-level items are joined by commas with no wrapper, so an empty tree gives "".
    for (int i = 0; i < tree.topLevelItemCount(); ++i) out += (i ? "," : "") + Outline(tree.topLevelItem(i));
    return out;
}

TEST(TreeViewWidget, NodesAreAddedInsertedFoundAndDeletedAsTheModelAsks) {
    TQtTreeView tree;
    TTreeNode* a = tree.AddNode(nullptr, "A", 0);
    TTreeNode* b = tree.AddNode(a, "B", 1);
    tree.AddNode(b, "Twin", 1);
    tree.AddNode(nullptr, "Twin", 0);
    // A null parent means the top level: index 0 puts First ahead of A, and index 1 under A puts
    // AfterB after B.
    tree.InsertNode(nullptr, 0, "First", 2);
    tree.InsertNode(a, 1, "AfterB", 1);
    EXPECT_EQ(Outline(tree), "First[2],A[0](B[1](Twin[1]),AfterB[1]),Twin[0]");

    // Pre-order: the deeper "Twin" under A comes before the root one.
    EXPECT_EQ(tree.Parent(tree.FindNode("Twin")), b);
    EXPECT_EQ(tree.FirstNode(), tree.FindNode("First"));
    EXPECT_EQ(tree.FindNode("none"), nullptr);
    // The top level holds First, A and Twin, so the count is 3.
    EXPECT_EQ(tree.ChildCount(nullptr), 3);
    EXPECT_EQ(tree.Child(a, 1), tree.FindNode("AfterB"));
    // IndexOf gives the position among siblings: AfterB is 1 under A, and A is 1 among the
    // top-level nodes.
    EXPECT_EQ(tree.IndexOf(tree.FindNode("AfterB")), 1);
    EXPECT_EQ(tree.IndexOf(a), 1);

    tree.SetNodeText(b, "Bee");
    // The normal image index comes first and the selected one second, as ImageIndex and
    // SelectedIndex read them back.
    tree.SetImages(b, 0, 1);
    EXPECT_EQ(tree.NodeText(b), "Bee");
    EXPECT_EQ(tree.ImageIndex(b), 0);
    EXPECT_EQ(tree.SelectedIndex(b), 1);

    // Deleting A also removes B, its Twin and AfterB.
    tree.DeleteNode(a);
    EXPECT_EQ(Outline(tree), "First[2],Twin[0]");
    tree.Clear();
    EXPECT_EQ(tree.FirstNode(), nullptr);
}

TEST(TreeViewWidget, TheClickedNodeIsTheSelectedOne) {
    TQtTreeView tree;
    tree.AddNode(nullptr, "A", 0);
    TTreeNode* b = tree.AddNode(nullptr, "B", 0);
    tree.show();
    // The window must be exposed so that visualItemRect gives real geometry for the click.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    EXPECT_EQ(tree.Selected(), nullptr);
    QTreeWidgetItem* item = TQtTreeView::Item(b);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.visualItemRect(item).center());
    EXPECT_EQ(tree.Selected(), b);
    // Selecting null clears the selection.
    tree.Select(nullptr);
    EXPECT_EQ(tree.Selected(), nullptr);
}

// The popup-menu editing runs on the widget as on any tree view.
TEST(TreeViewWidget, PopupMenusEditedThroughTheWidget) {
    RecordingPrompter prompter;
    Tenviroment env;
    // The popup functions work through the global environment, so it points at a local one here
    // and is reset to null at the end, leaving no pointer to the destroyed object.
    enviroment = &env;
    TQtTreeView tree;
    PopupCreateMenu(&tree);
    PopupCreateMenu(&tree);
    tree.Select(tree.FindNode("PoPMenu0"));
    PopupAddItem(&tree);
    tree.Select(tree.FindNode("PopMitm2"));
    // With false, the new item PopMitm3 lands before the selected PopMitm2.
    PopupInsertItem(&tree, false);
    EXPECT_EQ(Outline(tree), "PoPMenu0[0](PopMitm3[1],PopMitm2[1]),PoPMenu1[0]");
    PopupFillTree(&tree);
    // After the refill, PoPMenu1's image index reads 1 instead of 0, while the rest of the outline
    // is unchanged.
    EXPECT_EQ(Outline(tree), "PoPMenu0[0](PopMitm3[1],PopMitm2[1]),PoPMenu1[1]");
    tree.Select(tree.FindNode("PopMitm3"));
    PopupDeleteItem(&tree);
    EXPECT_EQ(Outline(tree), "PoPMenu0[0](PopMitm2[1]),PoPMenu1[1]");
    // None of the steps prompted the user.
    EXPECT_TRUE(prompter.messages.empty());
    enviroment = nullptr;
}

}  // namespace
