#include <algorithm>

#include "FrameWinClasses.h"

// ------------------------------------------------------------ records

TvariablesList::TvariablesList() = default;
TvariablesList::~TvariablesList() { Clear(); }
int32_t TvariablesList::Count() const { return items_ ? static_cast<int32_t>(items_->size()) : 0; }
const Tvariable* TvariablesList::Get(int32_t index) const {
    return index >= 0 && index < Count() ? (*items_)[index].get() : nullptr;
}
Tvariable* TvariablesList::Get(int32_t index) {
    return index >= 0 && index < Count() ? Own(static_cast<size_t>(index)) : nullptr;
}
TvariablesList::Records& TvariablesList::OwnRecords() {
    if (!items_)
        items_ = std::make_shared<Records>();
    else if (items_.use_count() > 1)
        items_ = std::make_shared<Records>(*items_);
    return *items_;
}
// A record shared with another list is copied before it is handed out for
// editing, so the other list (a definition's templates) never changes.
Tvariable* TvariablesList::Own(size_t index) {
    std::shared_ptr<Tvariable>& v = OwnRecords()[index];
    if (v.use_count() > 1) v = std::make_shared<Tvariable>(*v);
    return v.get();
}
void TvariablesList::Add(Tvariable* v) { OwnRecords().emplace_back(v); }
void TvariablesList::AddShared(const TvariablesList& source, int32_t index) {
    if (index >= 0 && index < source.Count()) OwnRecords().push_back((*source.items_)[index]);
}
namespace {
// Only kinds 1 to 4 hold a choices list.
bool CopiesAsIs(const Tvariable& v) {
    return (v.Kind >= kVarCheckList && v.Kind <= kVarValueList) == v.Choices.has_value();
}
}  // namespace
void TvariablesList::AddCopy(const TvariablesList& source, int32_t index) {
    const Tvariable* s = source.Get(index);
    if (!s) return;
    if (CopiesAsIs(*s)) {
        AddShared(source, index);
        return;
    }
    auto* v = new Tvariable(*s);
    if (s->Kind >= kVarCheckList && s->Kind <= kVarValueList)
        v->Choices.emplace();
    else
        v->Choices.reset();
    Add(v);
}
void TvariablesList::CopyTemplates(const TvariablesList& templates) {
    if (&templates == this) return;
    Clear();
    bool asIs = true;
    for (int32_t i = 0; asIs && i < templates.Count(); ++i) asIs = CopiesAsIs(*templates.Get(i));
    if (asIs) {
        items_ = templates.items_;  // the whole list shared
        return;
    }
    for (int32_t i = 0; i < templates.Count(); ++i) AddCopy(templates, i);
}
bool TvariablesList::IsShared(int32_t index) const {
    return index >= 0 && index < Count() && (items_.use_count() > 1 || (*items_)[index].use_count() > 1);
}
const Tvariable* TvariablesList::FindByName(const std::string& name) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (SameName((*items_)[i]->Name, name)) return (*items_)[i].get();
    return nullptr;
}
Tvariable* TvariablesList::FindByName(const std::string& name) {
    for (int32_t i = 0; i < Count(); ++i)
        if (SameName((*items_)[i]->Name, name)) return Own(static_cast<size_t>(i));
    return nullptr;
}
// The choices list goes with its record, once no other list holds it.
void TvariablesList::Clear() { items_.reset(); }
void TvariablesList::Detach() { items_.reset(); }

TDrelementList::TDrelementList() = default;
TDrelementList::~TDrelementList() { Clear(false); }
int32_t TDrelementList::Count() const { return items_ ? static_cast<int32_t>(items_->size()) : 0; }
const TDrelement* TDrelementList::Get(int32_t index) const {
    return index >= 0 && index < Count() ? (*items_)[index].get() : nullptr;
}
TDrelementList::Records& TDrelementList::OwnRecords() {
    if (!items_)
        items_ = std::make_shared<Records>();
    else if (items_.use_count() > 1)
        items_ = std::make_shared<Records>(*items_);
    return *items_;
}
void TDrelementList::Add(TDrelement* e) { OwnRecords().emplace_back(e); }
void TDrelementList::AddShared(const TDrelementList& source, int32_t index) {
    if (index >= 0 && index < source.Count()) OwnRecords().push_back((*source.items_)[index]);
}
void TDrelementList::ShareAll(const TDrelementList& source) {
    if (&source != this) items_ = source.items_;
}
// A record, and so its picture, is freed with the last list that holds it;
// a record a placed control still shows keeps its picture whatever the flag.
void TDrelementList::Clear(bool /*freePictures*/) { items_.reset(); }
void TDrelementList::Detach() { items_.reset(); }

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
    items_.erase(items_.begin() + i);
    // A freed control takes itself out of the selection and the clipboard.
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
