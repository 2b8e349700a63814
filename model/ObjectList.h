// The list of objects behind the model's lists: an owning list frees what it
// holds when an item is deleted and when it is destroyed; a reference list
// (the selection, the clipboard, the generator's working lists) only
// forgets. Removing never frees.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

template <class T>
class TObjectList {
public:
    explicit TObjectList(bool owns = true) : owns_(owns) {}
    ~TObjectList() {
        if (owns_)
            for (T* item : items_) delete item;
        items_.clear();
    }
    TObjectList(const TObjectList&) = delete;
    TObjectList& operator=(const TObjectList&) = delete;

    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    // Null for an index out of range.
    T* Get(int32_t index) const { return index >= 0 && index < Count() ? items_[index] : nullptr; }
    void Add(T* item) { items_.push_back(item); }
    int32_t IndexOf(const T* item) const {
        auto it = std::find(items_.begin(), items_.end(), item);
        return it == items_.end() ? -1 : static_cast<int32_t>(it - items_.begin());
    }
    bool Contains(const T* item) const { return IndexOf(item) >= 0; }
    // Forgets item (not freed); false when absent.
    bool Remove(const T* item) {
        const int32_t i = IndexOf(item);
        if (i < 0) return false;
        items_.erase(items_.begin() + i);
        return true;
    }
    void Exchange(int32_t i, int32_t j) {
        if (i < 0 || j < 0 || i >= Count() || j >= Count()) return;
        std::swap(items_[i], items_[j]);
    }
    // Forgets every item (none is freed).
    void Clear() { items_.clear(); }
    bool Owns() const { return owns_; }
    const std::vector<T*>& Items() const { return items_; }

protected:
    // Takes the item at index out of the list and frees it when the list owns it.
    void DeleteAt(int32_t index) {
        T* item = items_[index];
        items_.erase(items_.begin() + index);
        if (owns_) delete item;
    }
    // The first item that pred accepts, or null.
    template <class Pred>
    T* FindIf(Pred pred) const {
        for (T* item : items_)
            if (pred(item)) return item;
        return nullptr;
    }

    std::vector<T*> items_;

private:
    bool owns_;
};
