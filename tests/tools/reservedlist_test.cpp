// The maker of the reserved names: what it reads out of header and
// generated text, the committed list it made, and the name check's forms
// against every identifier the generator makes from a design's names.
#include <gtest/gtest.h>

#include <QStandardPaths>
#include <filesystem>

#include "ReservedList.h"
#include "TestSupport.h"

namespace {

using Names = std::set<std::string>;

TEST(ReservedList, DeclaredNamesAreFileScopeNamesOnly) {
    const std::pair<const char*, Names> cases[] = {
        {"__attribute__((dllimport)) WINBOOL __attribute__((__stdcall__)) PostMessageW (HWND hWnd, UINT Msg);",
         {"PostMessageW"}},
        {"typedef LRESULT ( __stdcall *WNDPROC)(HWND, UINT, WPARAM, LPARAM);", {"WNDPROC"}},
        {"typedef struct tagPOINT { LONG x; LONG y; } POINT, *PPOINT, *NPPOINT;",
         {"tagPOINT", "POINT", "PPOINT", "NPPOINT"}},
        {"enum { WM_A = 1, WM_B = (2 << 3), WM_C }; enum tagE : int { E1 };", {"WM_A", "WM_B", "WM_C", "tagE", "E1"}},
        {"extern \"C\" { extern const GUID IID_X; int a[4], b = {1}; }", {"IID_X", "a", "b"}},
        {"static __inline__ int Inline(int v) { int local = v; return local; } struct S;", {"Inline", "S"}},
        {"float __mingw_f(const wchar_t * __restrict__ nptr, wchar_t **endptr);", {"__mingw_f"}},
        {"namespace N { template <typename T> struct Box { T t; }; } using Alias = int;", {"N", "Box", "Alias"}},
        {"void (*signal(int sig, void (*func)(int)))(int);", {"signal"}},
        {"#pragma pack(push, 8)\nstruct U { union { int m; }; } u;", {"U", "u"}},
    };
    for (const auto& [text, names] : cases) EXPECT_EQ(reserved::DeclaredNames(text), names) << text;
}

TEST(ReservedList, MacrosAndGeneratedIdentifiers) {
    EXPECT_EQ(reserved::MacroNames("#define TRUE 1\n#define max(a,b) ((a)>(b))\n#define _X\nnoise\n"),
              (Names{"TRUE", "_X", "max"}));
    // Comments, literals, members and directive words are left out, and so
    // is every name that holds the marker.
    const char* code =
        "#define ID_Zq1 300\n#ifndef WINDOWS\n#include <windows.h>\n#error no setting here\n"
        "HWND Zq1 ; // a comment word\nvoid CreateZq1() { qvWin.style = L\"text\"; p->left = 'c'; helper(); }\n";
    EXPECT_EQ(reserved::CodeIdentifiers(code, "Zq"), (Names{"HWND", "WINDOWS", "helper", "p", "qvWin", "void"}));
}

TEST(ReservedList, TheRuleCoversTheCompilersNames) {
    for (const char* name : {"_x", "__y", "_"}) EXPECT_TRUE(reserved::RefusedByRule(name)) << name;
    for (const char* name : {"a_b", "x_", "a__b", "HWND"}) EXPECT_FALSE(reserved::RefusedByRule(name)) << name;
    EXPECT_EQ(reserved::JoinList({"b", "_a", "A", "c__d"}), "A\nb\nc__d\n");
}

class SampleDesign : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApp(); }
};

// Every identifier of the sample design's code that holds one of its names
// is one the name check's forms foresee: the check refuses every name that
// would clash with it.
TEST_F(SampleDesign, TheNameFormsForeseeEveryIdentifierMadeFromAName) {
    Names predicted;
    const std::string code = reserved::SampleCode(SourceDir().string(), "Zqx", &predicted);
    Names unforeseen;
    for (const std::string& name : reserved::CodeIdentifiers(code, ""))
        if (name.find("Zqx") != std::string::npos && !predicted.count(name)) unforeseen.insert(name);
    EXPECT_TRUE(unforeseen.empty()) << *unforeseen.begin();
    EXPECT_GT(predicted.size(), 100u);
}

// The committed list is what the tool makes from the installed tool chain.
TEST_F(SampleDesign, CommittedListMatchesTheToolChainsHeaders) {
    const QString compiler = QStandardPaths::findExecutable("x86_64-w64-mingw32-g++");
    if (compiler.isEmpty()) GTEST_SKIP() << "the cross tool chain is not installed";
    std::string list, failure;
    ASSERT_TRUE(reserved::MakeReservedList(compiler.toStdString(), SourceDir().string(), list, failure)) << failure;
    EXPECT_TRUE(list == ReadFileBytes(SourceDir() / "model" / "reserved_names.txt"))
        << "renew it: build/tools/quorvel_reserved_names . model/reserved_names.txt";
}

}  // namespace
