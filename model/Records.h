// Plain records of the model and the lists that hold them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ObjectList.h"
#include "StrUtils.h"

class QImage;

// $00BBGGRR, the Win32 colour layout.
using TColor = int32_t;

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct TPoint {
    int X = 0, Y = 0;
};

// User-variable kinds.
enum : int32_t {
    kVarString = 0,
    kVarCheckList = 1,
    kVarFileList = 2,
    kVarStringList = 3,
    kVarValueList = 4,
    kVarBoolList = 5,
    kVarCntrList = 6,
};

struct Tvariable {
    std::string Name;
    int32_t Kind = kVarString;
    std::string Value;
    std::string CValues;
    // Present for kinds 1 to 4 only.
    std::optional<TStringList> Choices;
};

// Styles of drawing elements.
enum : int32_t {
    kElementLine = 0,
    kElementRectangle = 1,
    kElementPicture = 2,
};

struct TDrelement {
    int32_t X = 0, Y = 0, W = 0, H = 0;
    int32_t Style = kElementLine;
    TColor BgColor = 0;
    TColor LineColor = 0;
    int32_t Border = 0;
    bool Transparent = false;
    std::string VAlign;
    std::string HAlign;
    bool AutoSize = false;
    std::string Text;
    std::string Pic;
    std::string VisibleIf;
    // Loaded by the definition; placed controls share it.
    std::shared_ptr<const QImage> Picture;
};

struct Tproc {
    std::string Code;
    std::string Header;
    std::string Call;
};

// A placed control starts with its definition's variable records and
// shares them until it edits one: reading never copies, and asking a list
// that is not const for a record makes that record the list's own first.
class TvariablesList {
public:
    TvariablesList();
    ~TvariablesList();
    TvariablesList(const TvariablesList&) = delete;
    TvariablesList& operator=(const TvariablesList&) = delete;

    int32_t Count() const;
    const Tvariable* Get(int32_t index) const;
    Tvariable* Get(int32_t index);  // for editing
    void Add(Tvariable* v);         // takes ownership
    // Appends the record at index of source, shared with it.
    void AddShared(const TvariablesList& source, int32_t index);
    // Appends a copy of the record at index of source (kinds 1 to 4 with a
    // choices list, other kinds without): the record itself, shared, when
    // the copy would equal it.
    void AddCopy(const TvariablesList& source, int32_t index);
    // The list becomes a copy of templates, record by record as AddCopy.
    void CopyTemplates(const TvariablesList& templates);
    // Whether the record at index is held by another list too.
    bool IsShared(int32_t index) const;
    const Tvariable* FindByName(const std::string& name) const;
    Tvariable* FindByName(const std::string& name);  // for editing
    void Clear();
    void Detach();

private:
    using Records = std::vector<std::shared_ptr<Tvariable>>;
    Records& OwnRecords();
    Tvariable* Own(size_t index);
    // Shared with the list it was copied from until either changes.
    std::shared_ptr<Records> items_;
};

// Drawing elements are never edited once listed, so a placed control
// shares its definition's records (and with them their pictures).
class TDrelementList {
public:
    TDrelementList();
    ~TDrelementList();
    TDrelementList(const TDrelementList&) = delete;
    TDrelementList& operator=(const TDrelementList&) = delete;

    int32_t Count() const;
    const TDrelement* Get(int32_t index) const;
    void Add(TDrelement* e);  // takes ownership
    // Appends the record at index of source, shared with it.
    void AddShared(const TDrelementList& source, int32_t index);
    // The list becomes one with all of source's records, shared.
    void ShareAll(const TDrelementList& source);
    void Clear(bool freePictures);
    void Detach();

private:
    using Records = std::vector<std::shared_ptr<const TDrelement>>;
    Records& OwnRecords();
    // Shared with the list it was copied from until either changes.
    std::shared_ptr<Records> items_;
};

// A definition's code procedures (owned).
class TProcList : public TObjectList<Tproc> {};
