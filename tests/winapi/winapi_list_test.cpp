// The maker of the completion entries: declarations found in header text,
// parameters reduced to their types, and the committed list it made.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport.h"
#include "WinApiList.h"

using Entries = std::vector<std::string>;

// Each case runs header text through StripHeader and then FindPrototypes. Return types, calling
// conventions, API macros such as SHSTDAPI_(HINSTANCE) and trailing attributes all drop away,
// leaving only the function name and its parameter types. Declarations split over lines still join
// into one entry, and a function pointer typedef gives no entry at all.
TEST(WinApiList, DeclarationsBecomeEntries) {
    const std::pair<std::string, Entries> cases[] = {
        {"WINCOMMCTRLAPI HWND WINAPI CreateStatusWindowA(LONG style,LPCSTR lpszText,HWND hwndParent,UINT wID);",
         {"CreateStatusWindowA(LONG,LPCSTR,HWND,UINT)"}},
        {"WINUSERAPI DWORD WINAPI GetMessagePos(VOID);", {"GetMessagePos()"}},
        {"WINUSERAPI WINBOOL WINAPI PostMessageA (HWND hWnd, UINT Msg,\n   WPARAM wParam, LPARAM lParam);",
         {"PostMessageA(HWND,UINT,WPARAM,LPARAM)"}},
        {"SHSTDAPI_(HINSTANCE) ShellExecuteA(HWND hwnd,LPCSTR lpOperation,LPCSTR lpFile,LPCSTR lpParameters,"
         "LPCSTR lpDirectory,INT nShowCmd);",
         {"ShellExecuteA(HWND,LPCSTR,LPCSTR,LPCSTR,LPCSTR,INT)"}},
        {"SHFOLDERAPI SHGetFolderPathA (HWND hwnd, int csidl, HANDLE hToken, DWORD dwFlags, LPSTR pszPath);",
         {"SHGetFolderPathA(HWND,int,HANDLE,DWORD,LPSTR)"}},
        {"wchar_t *__cdecl wcscpy(wchar_t * __restrict__ _Dest,const wchar_t * __restrict__ _Source) "
         "__MINGW_ATTRIB_DEPRECATED_SEC_WARN;",
         {"wcscpy(wchar_t*,const wchar_t*)"}},
        {"int __cdecl wprintf(const wchar_t *_Format,...) __attribute__((deprecated));", {"wprintf(const wchar_t*,...)"}},
        // Comments, directives and definitions are no declarations.
        {"/* WINAPI Hidden(int a); */ // WINAPI Gone(int);\n#define X WINAPI Macro(int)\n"
         "int WINAPI Defined(int a) { return a; }\nBOOL WINAPI Kept(int a);",
         {"Kept(int)"}},
        {"typedef LRESULT (CALLBACK *WNDPROC)(HWND,UINT,WPARAM,LPARAM);", {}},
    };
    for (const auto& [text, entries] : cases) EXPECT_EQ(FindPrototypes(StripHeader(text)), entries) << text;
}

// ParameterType drops the trailing name and annotations such as _In_. It moves an array bound onto
// the type and keeps a function pointer parameter whole with its spaces squeezed out. A lone void
// or VOID, even with spaces, gives the empty string, so GetMessagePos(VOID) becomes
// GetMessagePos().
TEST(WinApiList, ParameterTypesWithoutNames) {
    const std::pair<std::string, std::string> cases[] = {
        {"HWND", "HWND"},
        {"HWND hWnd", "HWND"},
        {"const RECT *lprc", "const RECT*"},
        {"CONST INT *lpnTabStopPositions", "CONST INT*"},
        {"unsigned int", "unsigned int"},
        {"unsigned int count", "unsigned int"},
        {"_In_ LPCWSTR lpszName", "LPCWSTR"},
        {"char buffer[260]", "char[260]"},
        {"LONG volatile *Target", "LONG volatile*"},
        {"int (CALLBACK *lpfn)(HWND, int)", "int (CALLBACK*lpfn)(HWND,int)"},
        {"void", ""},
        {" VOID ", ""},
        {"...", "..."},
    };
    for (const auto& [parameter, type] : cases) EXPECT_EQ(ParameterType(parameter), type) << parameter;
}

// Order ignores case, but upper case comes first among names that tie, so "A()" precedes "a()".
// The repeated "a()" is kept only once.
TEST(WinApiList, SortedWithoutRegardToCaseAndOnce) {
    Entries entries = {"b()", "A()", "a()", "B()", "a()"};
    SortEntries(entries);
    EXPECT_EQ(entries, (Entries{"A()", "a()", "B()", "b()"}));
}

// The committed list is what the tool makes from the installed headers.
TEST(WinApiList, CommittedListMatchesTheToolChainsHeaders) {
    // The headers are read from the cross tool chain's fixed install path, and the test is skipped
    // when winuser.h is not there.
    const std::filesystem::path include = "/usr/x86_64-w64-mingw32/include";
    if (!std::filesystem::exists(include / "winuser.h")) GTEST_SKIP() << "the cross tool chain's headers are not installed";
    std::string list, failure;
    ASSERT_TRUE(MakeWinApiList(include, list, failure)) << failure;
    // The list is compared byte for byte with the committed file, and the failure message gives
    // the command that writes it again.
    EXPECT_EQ(list, ReadFileBytes(SourceDir() / "designer" / "winapi.txt"))
        << "renew it: quorvel_winapi_list " << include << " designer/winapi.txt";
}
