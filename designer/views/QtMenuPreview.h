// The menu-bar preview of a design window: entries as Qt actions, an entry
// with sub-entries showing them in its own menu.
#pragma once

#include <QMenuBar>
#include <memory>
#include <vector>

#include "Views.h"

class QAction;
class QMenu;

class TQtMenuEntry : public IMenuEntry {
public:
    // The bar itself (not owned).
    explicit TQtMenuEntry(QMenuBar* bar);
    ~TQtMenuEntry() override;
    TQtMenuEntry(const TQtMenuEntry&) = delete;
    TQtMenuEntry& operator=(const TQtMenuEntry&) = delete;

    std::string Caption() override;
    void SetCaption(const std::string& caption) override;
    std::string Name() override;
    void SetName(const std::string& name) override;
    int Count() override;
    IMenuEntry* Get(int index) override;
    IMenuEntry* Add(const std::string& caption) override;
    void Delete(int index) override;
    void Clear() override;

    // The action that shows a sub-entry (null for the bar).
    QAction* Action() const { return action_; }

private:
    TQtMenuEntry(QAction* action);
    // The widget that holds the sub-entries' actions, made on first use.
    QWidget* Holder();
    void DropMenu();

    QMenuBar* bar_ = nullptr;
    QAction* action_ = nullptr;       // owned by the holder of this entry
    std::unique_ptr<QMenu> menu_;     // this entry's sub-entries
    std::string name_;
    std::vector<std::unique_ptr<TQtMenuEntry>> children_;
};
