// What the string-list and the file-list editors share: a list box of items
// with its popup menu, kept in one text as the items joined with the
// separator.
#pragma once

#include <QDialog>
#include <string>

#include "StrUtils.h"

class QAction;
class QListWidget;

class TListEditor : public QDialog {
    Q_OBJECT
public:
    // addCaption names the menu entry that appends a typed item.
    TListEditor(const char* caption, char separator, const char* addCaption, QWidget* parent);

    // ListText := value, the window shown modally, ListText := the items
    // when it closes (however it closes). Answers whether it closed with OK.
    bool Execute(const std::string& value);

    std::string ListText;
    QListWidget* memo;
    // The list's popup menu: add (or insert), edit, delete, clear.
    QAction* AddItem;
    QAction* EditItem;
    QAction* DeleteItem;
    QAction* ClearItems;

    TStringList Items() const;

protected:
    void Append(const std::string& item);

private:
    void AddItemClick();
    void EditItemClick();
    void DeleteItemClick();

    char separator_;
};
