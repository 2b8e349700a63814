/*
 * Keeps the model's lists: variable and drawing-element records shared copy-on-write, and lists of
 * controls, control types and frames searched by name. A TvariablesList or TDrelementList points
 * at a shared vector of shared records, so copying templates into a definition shares them. An
 * edit first copies the vector (OwnRecords) and, for variables, also the one record it touches
 * (Own). Control lists search either their direct items or their whole tree of children. The
 * control-type list keeps an index that is built lazily and keyed by the trimmed, upper-cased type
 * name.
 */
#include <algorithm>

#include "FrameWinClasses.h"

// ------------------------------------------------------------ records

TvariablesList::TvariablesList() = default;
TvariablesList::~TvariablesList() { Clear(); }
// Zero while no vector exists yet; Clear and Detach return the list to that state.
int32_t TvariablesList::Count() const { return items_ ? static_cast<int32_t>(items_->size()) : 0; }
const Tvariable* TvariablesList::Get(int32_t index) const {
    return index >= 0 && index < Count() ? (*items_)[index].get() : nullptr;
}
// The non-const lookup goes through Own, so even a read through it copies a shared record; the
// const overload looks without copying.
Tvariable* TvariablesList::Get(int32_t index) {
    return index >= 0 && index < Count() ? Own(static_cast<size_t>(index)) : nullptr;
}
// A null vector is created. A vector another list also holds is replaced by a shallow copy whose
// pointers still share every record, so only the vector stops being shared.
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
// The list takes ownership of v through its shared pointer.
void TvariablesList::Add(Tvariable* v) { OwnRecords().emplace_back(v); }
// An index outside source's range adds nothing.
void TvariablesList::AddShared(const TvariablesList& source, int32_t index) {
    if (index >= 0 && index < source.Count()) OwnRecords().push_back((*source.items_)[index]);
}
namespace {
// Only kinds 1 to 4 hold a choices list.
bool CopiesAsIs(const Tvariable& v) {
    // True when the record's choices state already agrees with its kind: a choice kind with a
    // list, or any other kind without one.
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
    // A record that disagrees is copied and brought into line: a choice kind gets an empty choices
    // list, and any other kind loses its list.
    auto* v = new Tvariable(*s);
    if (s->Kind >= kVarCheckList && s->Kind <= kVarValueList)
        v->Choices.emplace();
    else
        v->Choices.reset();
    Add(v);
}
void TvariablesList::CopyTemplates(const TvariablesList& templates) {
    // Copying into itself would clear the very source that Clear empties below.
    if (&templates == this) return;
    Clear();
    bool asIs = true;
    // Stops at the first record that needs repair.
    for (int32_t i = 0; asIs && i < templates.Count(); ++i) asIs = CopiesAsIs(*templates.Get(i));
    if (asIs) {
        items_ = templates.items_;  // the whole list shared
        return;
    }
    // One record in need of repair makes every record go in one by one, each either shared or a
    // repaired copy.
    for (int32_t i = 0; i < templates.Count(); ++i) AddCopy(templates, i);
}
bool TvariablesList::IsShared(int32_t index) const {
    // Count() > 0 ensures items_ exists before it is dereferenced. A record counts as shared when
    // either the vector or the record itself has another holder.
    return index >= 0 && index < Count() && (items_.use_count() > 1 || (*items_)[index].use_count() > 1);
}
const Tvariable* TvariablesList::FindByName(const std::string& name) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (SameName((*items_)[i]->Name, name)) return (*items_)[i].get();
    return nullptr;
}
// Returns an owned copy as Get does, so the caller may edit the found record.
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
// The two lists then share one vector until either edits it through OwnRecords.
void TDrelementList::ShareAll(const TDrelementList& source) {
    if (&source != this) items_ = source.items_;
}
// A record, and so its picture, is freed with the last list that holds it;
// a record a placed control still shows keeps its picture whatever the flag.
void TDrelementList::Clear(bool /*freePictures*/) { items_.reset(); }
void TDrelementList::Detach() { items_.reset(); }

// ---------------------------------------------------------- TCompList

Tcomp* TCompList::FindByName(const std::string& name) const {
    return FindIf([&](const Tcomp* c) { return SameName(c->Name, name); });
}

int32_t TCompList::IndexOfName(const std::string& name) const { return IndexOf(FindByName(name)); }

// Pre-order, depth first: a control is found before anything nested in it, and the first match in
// list order wins.
Tcomp* TCompList::FindDeep(const std::string& name) const {
    for (Tcomp* c : items_) {
        if (SameName(c->Name, name)) return c;
        if (c->Children.Count() > 0)
            if (Tcomp* found = c->Children.FindDeep(name)) return found;
    }
    return nullptr;
}

bool TCompList::RemoveByName(const std::string& name) { return Remove(FindByName(name)); }

// The control may lie anywhere in the tree. It is removed from the list of its parent, found by
// ParentName; a tab page goes through FreeTab only when it is a direct child of that parent. With
// no such parent, it must be a direct item of this list, or nothing is deleted and false is
// returned.
bool TCompList::DeleteByName(const std::string& name) {
    Tcomp* c = FindDeep(name);
    if (!c) return false;
    Tcomp* p = FindDeep(c->ParentName);
    if (p && p != c) {
        if (c->IsTabPage()) {
            if (p->Children.IndexOf(c) < 0) return false;
            p->FreeTab(c->Name);
            return true;
        }
        return p->Children.DeleteByName(c->Name);
    }
    const int32_t i = IndexOf(c);
    if (i < 0) return false;
    // A freed control takes itself out of the selection and the clipboard.
    DeleteAt(i);
    return true;
}

// --------------------------------------------------------- TCntrlList

bool TCntrlList::AddUnique(Tcntrl* d) {
    // A duplicate is refused with a message and, when the list owns its items, freed, so the
    // caller must not use d after false.
    if (FindByType(d->TypeName)) {
        ShowMessage("This control name already exists. Name : " + d->TypeName);
        if (Owns()) delete d;
        return false;
    }
    Add(d);
    return true;
}

Tcntrl* TCntrlList::FindByType(const std::string& typeName) const {
    // The key trims the name and upper-cases its ASCII letters, so " button " and "BUTTON" give
    // the same key.
    auto key = [](const std::string& name) { return AsciiUpper(Trim(name)); };
    // Indexes only the items appended since the last call, counted by indexed_; emplace keeps the
    // first item for a key that repeats.
    for (; indexed_ < items_.size(); ++indexed_) index_.emplace(key(items_[indexed_]->TypeName), items_[indexed_]);
    const auto found = index_.find(key(typeName));
    return found == index_.end() ? nullptr : found->second;
}

// ------------------------------------------------------ TWinFrameList

TWinFrame* TWinFrameList::FindByName(const std::string& name) const {
    return FindIf([&](const TWinFrame* f) { return SameName(f->Name, name); });
}

// Only direct items are searched; a missing name returns false.
bool TWinFrameList::DeleteByName(const std::string& name) {
    const int32_t i = IndexOf(FindByName(name));
    if (i < 0) return false;
    DeleteAt(i);
    return true;
}
