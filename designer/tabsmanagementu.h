// The "Tabs Manager" dialog: creates, deletes, reorders, names and captions
// the pages of a tab control. Shown modally by the property sheet's "Tabs"
// row; the frames tree follows every change at once.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

class QAction;
class QLineEdit;
class QPushButton;
class TQtTreeView;
class Tcomp;

class Ttabsmanf : public QDialog {
    Q_OBJECT
public:
    explicit Ttabsmanf(QWidget* parent = nullptr);

    // Shows the dialog modally for control (null: the project's single
    // selected control) and returns when it is closed.
    void ShowFor(Tcomp* control);
    // The dialog made for control (null: the single selected control), as
    // showing it makes it, without showing it.
    void Load(Tcomp* control);
    // The tab control being managed; null when there is none (the control
    // is no tab control, or it is gone).
    Tcomp* TabControl() const;

    QWidget* Panel1;
    TQtTreeView* TreeTab;  // several nodes may be selected
    QLineEdit* nam;
    QLineEdit* cap;
    QPushButton* BitBtn1;
    // The tree's popup menu: "Create Tab", "Delete Tab", "SwapTabs".
    QAction* MenuItem1;
    QAction* MenuItem2;
    QAction* MenuItem3;

    void FormShow();
    void TreeTabClick();
    void MenuItem1Click();  // Create Tab
    void MenuItem2Click();  // Delete Tab
    void MenuItem3Click();  // SwapTabs
    void BitBtn1Click();    // apply

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The control the dialog is for, found again by frame and name so a
    // freed control is never reached.
    Tcomp* Target() const;
    // The page of T named by a node of this tree (not the root node).
    Tcomp* PageOf(Tcomp* tabControl, const std::string& nodeText) const;

    uint64_t frameSerial_ = 0;
    std::string controlName_;
};

extern Ttabsmanf* tabsmanf;
