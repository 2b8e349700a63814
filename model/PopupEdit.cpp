// Editing the project's popup menus and their tree view, and searching the
// menu preview of a design window.
#include <algorithm>

#include <QAction>
#include <QMenu>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "FrameWinClasses.h"

namespace {

TwfProject* CurrentProject() { return enviroment ? enviroment->Project : nullptr; }

std::string NodeText(const QTreeWidgetItem* node) {
    return node ? node->text(0).toUtf8().toStdString() : std::string();
}

void SetImages(QTreeWidgetItem* node, int index) {
    node->setData(0, kPopupImageRole, index);
    node->setData(0, kPopupSelectedImageRole, index);
}

QTreeWidgetItem* NewNode(const std::string& text, int image) {
    auto* node = new QTreeWidgetItem;
    node->setText(0, QString::fromStdString(text));
    SetImages(node, image);
    return node;
}

QTreeWidgetItem* FindNodeBelow(QTreeWidgetItem* node, const QString& text) {
    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem* child = node->child(i);
        if (child->text(0) == text) return child;
        if (QTreeWidgetItem* found = FindNodeBelow(child, text)) return found;
    }
    return nullptr;
}

// First node of the whole tree, in pre-order, whose text is text.
QTreeWidgetItem* FindNode(QTreeWidget* tree, const std::string& text) {
    const QString wanted = QString::fromStdString(text);
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = tree->topLevelItem(i);
        if (root->text(0) == wanted) return root;
        if (QTreeWidgetItem* found = FindNodeBelow(root, wanted)) return found;
    }
    return nullptr;
}

QTreeWidgetItem* SelectedNode(QTreeWidget* tree) {
    if (!tree) return nullptr;
    QTreeWidgetItem* current = tree->currentItem();
    if (current && current->isSelected()) return current;
    const QList<QTreeWidgetItem*> selected = tree->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// The popup menu the selected node belongs to; says so when it is missing.
TWinMenuItem* MenuOfSelection(TwfProject* project, QTreeWidgetItem* selected) {
    TWinMenuItem* menu = project->Popups->FindMenu(NodeText(TopNode(selected)));
    if (!menu) ShowMessage("Cannot find specified menu!");
    return menu;
}

}  // namespace

void PopupCreateMenu(QTreeWidget* tree) {
    TwfProject* project = CurrentProject();
    if (!project || !tree) return;
    auto* item = new TWinMenuItem(project->Popups, nullptr);
    item->SetName("PoPMenu" + std::to_string(project->MenuCounter()));
    if (project->CheckName(item->Name) != 0) {
        ShowMessage("The name " + item->Name + " already exists. Menu will not be created");
        delete item;
        return;
    }
    project->Popups->AddItem("", item);
    project->IncMenuCounter();
    project->AddName(item->Name);
    tree->addTopLevelItem(NewNode(item->Name, 0));
}

void PopupFillTree(QTreeWidget* tree) {
    if (!tree) return;
    tree->clear();
    TwfProject* project = CurrentProject();
    if (!project) return;
    for (int32_t i = 0; i < project->Popups->ItemCount(); ++i)
        PopupAddTreeNodes(tree, project->Popups->GetItem(i), nullptr);
}

void PopupAddTreeNodes(QTreeWidget* tree, const TWinMenuItem* item, QTreeWidgetItem* parent) {
    if (!tree || !item) return;
    QTreeWidgetItem* node = NewNode(item->Name, item->ChildCount() > 0 ? 0 : 1);
    if (parent)
        parent->addChild(node);
    else
        tree->addTopLevelItem(node);
    for (const TWinMenuItem* child : item->Items) PopupAddTreeNodes(tree, child, node);
}

QTreeWidgetItem* TopNode(QTreeWidgetItem* node) {
    while (node && node->parent()) node = node->parent();
    return node;
}

// A new popup item named and captioned "PopMitm" + the menu counter, its name
// registered; null, after the refusal message, when the name is not free.
static TWinMenuItem* NewPopupItem(TwfProject* project, TWinMenuItem* parent, const char* refusal) {
    auto* item = new TWinMenuItem(project->Popups, parent);
    item->SetName("PopMitm" + std::to_string(project->MenuCounter()));
    item->SetCaption(item->Name);
    if (project->CheckName(item->Name) != 0) {
        ShowMessage(refusal);
        delete item;
        return nullptr;
    }
    project->IncMenuCounter();
    project->AddName(item->Name);
    return item;
}

void PopupAddItem(QTreeWidget* tree) {
    TwfProject* project = CurrentProject();
    QTreeWidgetItem* selected = SelectedNode(tree);
    if (!project || !selected) return;
    if (!MenuOfSelection(project, selected)) return;

    TWinMainMenu* popups = project->Popups;
    const std::string selectedText = NodeText(selected);
    TWinMenuItem* item = NewPopupItem(project, popups->FindItem(selectedText),
                                      "Invalid Name the item will not be create");
    if (!item) return;

    QTreeWidgetItem* parentNode = nullptr;
    if (SameName(selectedText, popups->GetName())) {
        popups->AddItem("", item);
        parentNode = FindNode(tree, popups->GetName());
    } else {
        TWinMenuItem* parentEntry = popups->FindItem(selectedText);
        if (!parentEntry) {
            ShowMessage("The parent does not exist. The child will not be create");
            delete item;  // not placed anywhere; its name stays registered
            return;
        }
        parentEntry->AddChild("", item);
        parentNode = FindNode(tree, parentEntry->Name);
    }
    if (!parentNode) parentNode = selected;
    parentNode->addChild(NewNode(item->Name, 1));
}

void PopupInsertItem(QTreeWidget* tree, bool after) {
    TwfProject* project = CurrentProject();
    QTreeWidgetItem* selected = SelectedNode(tree);
    if (!project || !selected) return;
    if (!MenuOfSelection(project, selected)) return;

    TWinMainMenu* popups = project->Popups;
    const std::string selectedText = NodeText(selected);
    TWinMenuItem* beside = popups->FindItem(selectedText);
    TWinMenuItem* item = NewPopupItem(project, beside ? beside->Parent : nullptr,
                                      "Invalid Name the item will be not created");
    if (!item) return;
    if (!popups->InsertItem(selectedText, item, after)) {
        delete item;  // no entry of that name to stand beside
        return;
    }

    QTreeWidgetItem* node = NewNode(item->Name, 1);
    QTreeWidgetItem* parentNode = selected->parent();
    if (parentNode) {
        const int index = parentNode->indexOfChild(selected);
        parentNode->insertChild(after ? index + 1 : index, node);
    } else {
        const int index = tree->indexOfTopLevelItem(selected);
        tree->insertTopLevelItem(after ? index + 1 : index, node);
    }
}

void PopupDeleteItem(QTreeWidget* tree) {
    TwfProject* project = CurrentProject();
    QTreeWidgetItem* selected = SelectedNode(tree);
    if (!project || !selected || !selected->parent()) return;
    if (!MenuOfSelection(project, selected)) return;
    project->Popups->DeleteItem(NodeText(selected));
    delete selected;
}

void PopupDeleteMenu(QTreeWidget* tree) {
    TwfProject* project = CurrentProject();
    QTreeWidgetItem* selected = SelectedNode(tree);
    if (!project || !selected || selected->parent()) return;
    if (!Prompter().Confirm("Delete PopUpMenu",
                            "Are you sure that you want to permantly delete this PopUpMenu? this action cannot be undone!"))
        return;
    TWinMainMenu* popups = project->Popups;
    TWinMenuItem* menu = popups->FindMenu(NodeText(selected));
    if (!menu) return;
    project->RemoveName(menu->Name);
    // Free exactly this popup menu, not an item elsewhere that shares its name.
    auto& menus = popups->Root->Items;
    menus.erase(std::find(menus.begin(), menus.end(), menu));
    delete menu;
    delete selected;
}

bool PopupNameExists(const std::string& name) {
    TwfProject* project = CurrentProject();
    return project && project->Popups->FindItem(name) != nullptr;
}

void FindLclMenuItem(QWidget* entry, const std::string& caption, LclMenuHit& hit) {
    hit.Parent = nullptr;
    hit.Item = nullptr;
    if (!entry) return;
    const QList<QAction*> actions = entry->actions();
    for (int i = 0; i < actions.size(); ++i) {
        QAction* sub = actions[i];
        if (SameName(sub->text().toUtf8().toStdString(), caption)) {
            hit.Parent = entry;
            hit.Item = sub;
            hit.Index = i;
            return;
        }
        FindLclMenuItem(sub->menu(), caption, hit);
        if (hit.Item) return;
    }
}
