// Plain records of the model and the lists that hold them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StrUtils.h"

class QImage;

// $00BBGGRR, the Win32 colour layout.
using TColor = int32_t;

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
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

struct TDrelement {
    int32_t X = 0, Y = 0, W = 0, H = 0;
    int32_t Style = 0;  // 0 line, 1 rectangle, 2 image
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

class TvariablesList {
public:
    TvariablesList();
    ~TvariablesList();
    TvariablesList(const TvariablesList&) = delete;
    TvariablesList& operator=(const TvariablesList&) = delete;

    int32_t Count() const;
    Tvariable* Get(int32_t index) const;
    void Add(Tvariable* v);  // takes ownership
    Tvariable* FindByName(const std::string& name) const;
    void Clear();
    void Detach();

private:
    std::vector<Tvariable*> items_;
};

class TDrelementList {
public:
    TDrelementList();
    ~TDrelementList();
    TDrelementList(const TDrelementList&) = delete;
    TDrelementList& operator=(const TDrelementList&) = delete;

    int32_t Count() const;
    TDrelement* Get(int32_t index) const;
    void Add(TDrelement* e);  // takes ownership
    void Clear(bool freePictures);
    void Detach();

private:
    std::vector<TDrelement*> items_;
};

class TProcList {
public:
    TProcList();
    ~TProcList();
    TProcList(const TProcList&) = delete;
    TProcList& operator=(const TProcList&) = delete;

    int32_t Count() const;
    Tproc* Get(int32_t index) const;
    void Add(Tproc* p);  // takes ownership

private:
    std::vector<Tproc*> items_;
};
