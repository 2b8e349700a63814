/*
 * A tree of IMenuEntry objects is mirrored onto Qt. The root wraps the QMenuBar, and every other
 * entry wraps a QAction made by its parent's Add. An entry's QMenu is made by Holder when it gets
 * its first sub-entry, and DropMenu removes it once the last one goes. children_ owns the
 * sub-entries, and each of them deletes its own action.
 */
#include "QtMenuPreview.h"

#include <QAction>
#include <QMenu>

namespace {
QString Text(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

TQtMenuEntry::TQtMenuEntry(QMenuBar* bar) : bar_(bar) {}

TQtMenuEntry::TQtMenuEntry(QAction* action) : action_(action) {}

TQtMenuEntry::~TQtMenuEntry() {
    // Sub-entries first: their actions live in this entry's menu.
    children_.clear();
    DropMenu();
    // The root has no action (null), and the bar itself is never deleted here.
    delete action_;
}

std::string TQtMenuEntry::Caption() { return action_ ? action_->text().toStdString() : std::string(); }

void TQtMenuEntry::SetCaption(const std::string& caption) {
    if (!action_) return;
    action_->setText(Text(caption));
    // An open sub-menu takes the same title as its action.
    if (menu_) menu_->setTitle(Text(caption));
}

std::string TQtMenuEntry::Name() { return name_; }

void TQtMenuEntry::SetName(const std::string& name) {
    name_ = name;
    // name_ is kept apart from the action, so the root, which has none, still answers a name.
    if (action_) action_->setObjectName(Text(name));
}

int TQtMenuEntry::Count() { return static_cast<int>(children_.size()); }

IMenuEntry* TQtMenuEntry::Get(int index) {
    // An index out of range, such as Count(), gives null.
    return index >= 0 && index < Count() ? children_[static_cast<size_t>(index)].get() : nullptr;
}

QWidget* TQtMenuEntry::Holder() {
    if (bar_) return bar_;
    if (!menu_) {
        // The menu is owned by menu_, not by the action, and takes the action's text as its title.
        menu_ = std::make_unique<QMenu>(action_->text());
        action_->setMenu(menu_.get());
    }
    return menu_.get();
}

IMenuEntry* TQtMenuEntry::Add(const std::string& caption) {
    QWidget* holder = Holder();
    // The holder parents the action, but the new sub-entry deletes it when it is removed.
    auto* action = new QAction(Text(caption), holder);
    holder->addAction(action);
    children_.push_back(std::unique_ptr<TQtMenuEntry>(new TQtMenuEntry(action)));
    return children_.back().get();
}

void TQtMenuEntry::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    children_.erase(children_.begin() + index);
    // Removing the last sub-entry turns this entry back into a plain action.
    if (children_.empty()) DropMenu();
}

void TQtMenuEntry::Clear() {
    children_.clear();
    DropMenu();
}

// An entry without sub-entries shows as a plain one again.
void TQtMenuEntry::DropMenu() {
    if (!action_ || !menu_) return;
    action_->setMenu(static_cast<QMenu*>(nullptr));
    menu_.reset();
}
