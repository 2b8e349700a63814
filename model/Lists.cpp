#include <algorithm>

#include "FrameWinClasses.h"

// ------------------------------------------------------------ records

TvariablesList::TvariablesList() = default;
TvariablesList::~TvariablesList() { Clear(); }
int32_t TvariablesList::Count() const { return static_cast<int32_t>(items_.size()); }
Tvariable* TvariablesList::Get(int32_t index) const {
    return index >= 0 && index < Count() ? items_[index] : nullptr;
}
void TvariablesList::Add(Tvariable* v) { items_.push_back(v); }
Tvariable* TvariablesList::FindByName(const std::string& name) const {
    for (Tvariable* v : items_)
        if (SameName(v->Name, name)) return v;
    return nullptr;
}
void TvariablesList::Clear() {
    for (Tvariable* v : items_) delete v;  // the choices list goes with its record
    items_.clear();
}
// Only used on lists whose records are owned elsewhere or already empty.
void TvariablesList::Detach() { items_.clear(); }

TDrelementList::TDrelementList() = default;
TDrelementList::~TDrelementList() { Clear(false); }
int32_t TDrelementList::Count() const { return static_cast<int32_t>(items_.size()); }
TDrelement* TDrelementList::Get(int32_t index) const {
    return index >= 0 && index < Count() ? items_[index] : nullptr;
}
void TDrelementList::Add(TDrelement* e) { items_.push_back(e); }
void TDrelementList::Clear(bool freePictures) {
    // Pictures are shared: a record releases its reference, the last one frees it.
    for (TDrelement* e : items_) {
        if (freePictures) e->Picture.reset();
        delete e;
    }
    items_.clear();
}
void TDrelementList::Detach() { items_.clear(); }

TProcList::TProcList() = default;
TProcList::~TProcList() {
    for (Tproc* p : items_) delete p;
}
int32_t TProcList::Count() const { return static_cast<int32_t>(items_.size()); }
Tproc* TProcList::Get(int32_t index) const { return index >= 0 && index < Count() ? items_[index] : nullptr; }
void TProcList::Add(Tproc* p) { items_.push_back(p); }

// ---------------------------------------------------------- TCompList

TCompList::TCompList(bool owns) : owns_(owns) {}
TCompList::~TCompList() {
    if (owns_)
        for (Tcomp* c : items_) delete c;
    items_.clear();
}
int32_t TCompList::Count() const { return static_cast<int32_t>(items_.size()); }
Tcomp* TCompList::Get(int32_t index) const { return index >= 0 && index < Count() ? items_[index] : nullptr; }
void TCompList::Add(Tcomp* c) { items_.push_back(c); }

Tcomp* TCompList::FindByName(const std::string& name) const {
    for (Tcomp* c : items_)
        if (SameName(c->Name, name)) return c;
    return nullptr;
}

int32_t TCompList::IndexOfName(const std::string& name) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (SameName(items_[i]->Name, name)) return static_cast<int32_t>(i);
    return -1;
}

Tcomp* TCompList::FindDeep(const std::string& name) const {
    for (Tcomp* c : items_) {
        if (SameName(c->Name, name)) return c;
        if (c->Children.Count() > 0)
            if (Tcomp* found = c->Children.FindDeep(name)) return found;
    }
    return nullptr;
}

bool TCompList::RemoveByName(const std::string& name) {
    int32_t i = IndexOfName(name);
    if (i < 0) return false;
    items_.erase(items_.begin() + i);
    return true;
}

bool TCompList::DeleteByName(const std::string& name) {
    Tcomp* c = FindDeep(name);
    if (!c) return false;
    Tcomp* p = FindDeep(c->ParentName);
    if (p && p != c) {
        if (SameName(c->TypeName, "TAB")) {
            if (p->Children.IndexOf(c) < 0) return false;
            if (c->Project) c->Project->ForgetComp(c);
            p->DeleteTab(c->Name);
            // DeleteTab only takes the page out; it is freed here so nothing dangles.
            p->Children.Remove(c);
            delete c;
            return true;
        }
        return p->Children.DeleteByName(c->Name);
    }
    int32_t i = IndexOf(c);
    if (i < 0) return false;
    if (c->Project) c->Project->ForgetComp(c);
    items_.erase(items_.begin() + i);
    if (owns_) delete c;
    return true;
}

void TCompList::Exchange(int32_t i, int32_t j) {
    if (i < 0 || j < 0 || i >= Count() || j >= Count()) return;
    std::swap(items_[i], items_[j]);
}

void TCompList::Clear() { items_.clear(); }

int32_t TCompList::IndexOf(const Tcomp* c) const {
    auto it = std::find(items_.begin(), items_.end(), c);
    return it == items_.end() ? -1 : static_cast<int32_t>(it - items_.begin());
}

bool TCompList::Remove(const Tcomp* c) {
    int32_t i = IndexOf(c);
    if (i < 0) return false;
    items_.erase(items_.begin() + i);
    return true;
}

// --------------------------------------------------------- TCntrlList

TCntrlList::TCntrlList(bool owns) : owns_(owns) {}
TCntrlList::~TCntrlList() {
    if (owns_)
        for (Tcntrl* d : items_) delete d;
    items_.clear();
}
int32_t TCntrlList::Count() const { return static_cast<int32_t>(items_.size()); }
Tcntrl* TCntrlList::Get(int32_t index) const { return index >= 0 && index < Count() ? items_[index] : nullptr; }
void TCntrlList::Add(Tcntrl* d) { items_.push_back(d); }

bool TCntrlList::AddUnique(Tcntrl* d) {
    for (Tcntrl* e : items_) {
        if (SameName(e->TypeName, d->TypeName)) {
            ShowMessage("This control name already exists. Name : " + d->TypeName);
            if (owns_) delete d;
            return false;
        }
    }
    items_.push_back(d);
    return true;
}

bool TCntrlList::Contains(const Tcntrl* d) const {
    return std::find(items_.begin(), items_.end(), d) != items_.end();
}

Tcntrl* TCntrlList::FindByType(const std::string& typeName) const {
    for (Tcntrl* d : items_)
        if (SameName(d->TypeName, typeName)) return d;
    return nullptr;
}

void TCntrlList::Clear() { items_.clear(); }

// ------------------------------------------------------ TWinFrameList

TWinFrameList::TWinFrameList() = default;
TWinFrameList::~TWinFrameList() {
    for (TWinFrame* f : items_) delete f;
    items_.clear();
}
int32_t TWinFrameList::Count() const { return static_cast<int32_t>(items_.size()); }
TWinFrame* TWinFrameList::Get(int32_t index) const {
    return index >= 0 && index < Count() ? items_[index] : nullptr;
}
void TWinFrameList::Add(TWinFrame* f) {
    items_.push_back(f);
    ++created_;
}
int32_t TWinFrameList::GetCreated() const { return created_; }
TWinFrame* TWinFrameList::FindByName(const std::string& name) const {
    for (TWinFrame* f : items_)
        if (SameName(f->Name, name)) return f;
    return nullptr;
}
bool TWinFrameList::DeleteByName(const std::string& name) {
    for (size_t i = 0; i < items_.size(); ++i) {
        if (SameName(items_[i]->Name, name)) {
            TWinFrame* f = items_[i];
            items_.erase(items_.begin() + i);
            delete f;
            return true;
        }
    }
    return false;
}
bool TWinFrameList::Contains(const TWinFrame* f) const {
    return std::find(items_.begin(), items_.end(), f) != items_.end();
}
