// The one expander of token tables: its one-scan answer must be the answer
// of the passes one after another, the meaning that the preview, the code
// generator and the project writer give their tables.
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "Placeholders.h"
#include "StrUtils.h"

namespace {

// The passes as the string routines spell them out: for each entry,
// ReplaceNext from position 1 until it replaces nothing. Written apart from
// the expander, so the two cannot share a fault.
std::string Passes(std::string text, const std::vector<TokenValue>& table) {
    // Entries are applied strictly in table order, each pass over the text produced by the one
    // before. So a token that an earlier value brings in is still seen by later entries, while a
    // token brought in by a later value is never expanded.
    for (const TokenValue& e : table) {
        const std::string token(e.token), value(e.value);
        int position = 1;
        bool replaced = true;
        // Relies on `ReplaceNext` reporting back through `replaced` and `position`; otherwise the
        // loop never ends. Positions are 1-based, so an empty text fails the test at once and that
        // entry changes nothing.
        while (replaced && position <= static_cast<int>(text.size()))
            text = ReplaceNext(text, token, value, position, replaced);
    }
    return text;
}

// `what` names the generated test; `answer` is the text the passes must give for `text` under
// `table`.
struct Case {
    const char* what;
    std::string text;
    std::vector<TokenValue> table;
    std::string answer;
};

class ExpandCases : public ::testing::TestWithParam<Case> {};

// The reference passes are checked against the written answer first, so a wrong answer in a case
// shows up apart from any fault in the two expanders.
TEST_P(ExpandCases, GivesWhatThePassesGive) {
    const Case& c = GetParam();
    EXPECT_EQ(Passes(c.text, c.table), c.answer) << "the passes themselves";
    EXPECT_EQ(ExpandTokenPasses(c.text, c.table), c.answer);
    EXPECT_EQ(ExpandTokens(c.text, c.table), c.answer);
}

// Worked case, "self-overlap takes the leftmost": in "aaaaa" with "aa"→"b", positions 1–2 and 3–4
// are replaced. The search then resumes after each inserted value, leaving "bba". In the same way,
// "a"→"aa" on "aaa" gives six a's, not an endless loop.
INSTANTIATE_TEST_SUITE_P(
    Tables, ExpandCases,
    ::testing::Values(
        Case{"plain", "f($a$, $b$)", {{"$a$", "1"}, {"$b$", "2"}}, "f(1, 2)"},
        Case{"no token", "nothing here", {{"$a$", "1"}}, "nothing here"},
        Case{"empty token replaces nothing", "ab", {{"", "x"}, {"b", "c"}}, "ac"},
        Case{"value holds a later token", "[$a$]", {{"$a$", "$b$"}, {"$b$", "2"}}, "[2]"},
        Case{"value holds an earlier token", "[$b$]", {{"$a$", "1"}, {"$b$", "$a$"}}, "[$a$]"},
        Case{"value holds its own token", "$a$", {{"$a$", "$a$$a$"}}, "$a$$a$"},
        Case{"tokens share a dollar", "$a$b$", {{"$a$", "1"}, {"$b$", "2"}}, "1b$"},
        Case{"later token shares the dollar", "$a$b$", {{"$b$", "2"}, {"$a$", "1"}}, "$a2"},
        Case{"empty value joins a later token", "$$a$$", {{"$a$", ""}, {"$$", "D"}}, "D"},
        Case{"join spells a later token", "a$x$b", {{"$x$", ""}, {"ab", "J"}}, "J"},
        Case{"value and neighbours spell a later token", "$$x$b$", {{"$x$", "a"}, {"$ab$", "J"}}, "J"},
        Case{"value starts a later token", "[$x$b$]", {{"$x$", "$a"}, {"$ab$", "J"}}, "[J]"},
        Case{"same token twice in the table", "$a$", {{"$a$", "1"}, {"$a$", "2"}}, "1"},
        Case{"prefix tokens", "abc", {{"ab", "X"}, {"abc", "Y"}}, "Xc"},
        Case{"longer token first", "abc", {{"abc", "Y"}, {"ab", "X"}}, "Y"},
        Case{"self-overlap takes the leftmost", "aaaaa", {{"aa", "b"}}, "bba"},
        Case{"inserted text is not searched again", "aaa", {{"a", "aa"}}, "aaaaaa"},
        Case{"xml escapes", "<a href=\"x&y\">", {{"&", "&#38;"}, {"<", "&#60;"}, {"\"", "&#34;"}},
             "&#60;a href=&#34;x&#38;y&#34;>"},
        Case{"an escape already in the text", "&#60;", {{"&", "&#38;"}, {"<", "&#60;"}}, "&#38;#60;"},
        Case{"neighbours next to a value", "x$a$y", {{"$a$", "1"}, {"x1y", "Z"}}, "Z"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so every other character
        // becomes '_', e.g. "no token" becomes "no_token".
        std::string name;
        for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

// Random texts and tables built from a few pieces, so that tokens overlap,
// values hold tokens and replaced tokens leave text that joins up.
class RandomTables {
public:
    // A fixed seed makes every run produce the same sequence of texts and tables, so a failing run
    // number can be reproduced.
    explicit RandomTables(uint32_t seed) : rng_(seed) {}

    // 0 to 12 pieces drawn with repetition, so the text may be empty. The pieces are chosen to
    // contain the tokens below, so that dollars overlap and pieces join up.
    std::string Text() {
        static const char* pieces[] = {"$", "$$", "a", "b", "x", "ab", "$a$", "$b$", "$ab$", "$ba$", "$x$",
                                       "&", "<", "\"", "]]>", "]", ">", " ", "(", ",", "\n", "$left$"};
        return Join(pieces, std::size(pieces), Pick(0, 12));
    }

    // Builds 1 to 7 entries, with duplicate tokens and the empty token possible; each value joins
    // 0 to 2 pieces, so it may be empty. The strings live in the caller's `storage`, which is
    // filled completely before any entry is made, in case entries refer to those strings. The next
    // call clears it, so a table must not be used after the following call.
    std::vector<TokenValue> Table(std::vector<std::string>& storage) {
        static const char* tokens[] = {"$a$", "$b$", "$ab$", "$ba$", "$x$", "$$", "$", "a", "ab", "&", "<",
                                       "\"", "]]>", "$left$", "x", ""};
        static const char* values[] = {"", "1", "q", "$", "$a$", "$b$", "a", "b", "ab", "$a", "b$", "&#38;",
                                       "&", "]]", ">", "$left$", "(", "x"};
        const int n = Pick(1, 7);
        storage.clear();
        storage.reserve(2 * n);
        for (int i = 0; i < n; ++i) {
            storage.push_back(tokens[Pick(0, std::size(tokens) - 1)]);
            storage.push_back(Join(values, std::size(values), Pick(0, 2)));
        }
        std::vector<TokenValue> table;
        for (int i = 0; i < n; ++i) table.push_back({storage[2 * i], storage[2 * i + 1]});
        return table;
    }

private:
    // Both bounds are inclusive.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    std::string Join(const char* const* pieces, size_t count, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += pieces[Pick(0, static_cast<int>(count) - 1)];
        return s;
    }
    std::mt19937 rng_;
};

// `ExpandTokensOnePass` may decline a table by returning false; it must then leave `out`
// unwritten. `ExpandTokens` must agree with the passes on every run, whether or not the scan took
// it.
TEST(ExpandTokens, OneScanAgreesWithThePassesOnRandomTables) {
    RandomTables random(20261215);
    std::vector<std::string> storage;
    int oneScan = 0;
    const int runs = 200000;
    for (int run = 0; run < runs; ++run) {
        const std::string text = random.Text();
        const std::vector<TokenValue> table = random.Table(storage);
        const std::string expected = Passes(text, table);
        // Sentinel value: if it changes on a false return, the scan wrote partial output before
        // giving up.
        std::string out = "untouched";
        if (ExpandTokensOnePass(text, table, out)) {
            ++oneScan;
            ASSERT_EQ(out, expected) << "text \"" << text << "\", run " << run;
        } else {
            ASSERT_EQ(out, "untouched");
        }
        ASSERT_EQ(ExpandTokens(text, table), expected) << "text \"" << text << "\", run " << run;
    }
    // The comparison means something only while the scan takes most texts.
    EXPECT_GT(oneScan, runs / 2) << oneScan;
}

// A real control template whose tokens are all distinct `$name$` forms; the one scan must accept
// it. The table also carries `$parent$` and `$firstchild$`, which do not appear in the text, so
// entries missing from the text must not make it decline.
TEST(ExpandTokens, TemplatesOfTheLibraryTakeTheOneScan) {
    const std::string text =
        "$name$ = CreateWindowEx(0,\nL\"BUTTON\",\nL\"$Caption$\",\nWS_CHILD | $Style$,\n$left$,\n$top$,\n$width$,\n"
        "$height$,\n$realparent$,\n(HMENU)(INT_PTR)$CID$,\n(HINSTANCE)GetModuleHandle(NULL),\nNULL);\nif ($name$ != "
        "NULL)\n    SendMessage($name$, WM_SETFONT, (WPARAM)GetStockObject(DEFAULT_GUI_FONT), 0);\nelse\n    "
        "MessageBox($frame$, L\"$name$\", L\"Handle Error!\", MB_ICONERROR);\n";
    const std::vector<TokenValue> table = {
        {"$left$", "166"},   {"$top$", "25"},        {"$width$", "75"},          {"$height$", "25"},
        {"$realparent$", "MainWindow"},              {"$parent$", "MainWindow"}, {"$CID$", "ID_Button0"},
        {"$name$", "Button0"}, {"$frame$", "MainWindow"}, {"$firstchild$", "NULL"}, {"$Caption$", "OK"},
        {"$Style$", "WS_VISIBLE | WS_TABSTOP"},
    };
    std::string out;
    ASSERT_TRUE(ExpandTokensOnePass(text, table, out));
    EXPECT_EQ(out, Passes(text, table));
}

// 1000 copies of one chunk give 3000 replacements. Each value starts with "&", but the "&" entry
// comes first in the table, so no later pass touches the inserted text.
TEST(ExpandTokens, ManyOccurrencesInOneScan) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "x<y&z\"";
    const std::vector<TokenValue> table = {{"&", "&#38;"}, {"<", "&#60;"}, {"\"", "&#34;"}};
    std::string out;
    ASSERT_TRUE(ExpandTokensOnePass(text, table, out));
    EXPECT_EQ(out, Passes(text, table));
}

// The cases include an empty old text and an empty text, where the range 1..0 is empty.
TEST(ReplaceAll, IsReplaceInRangeOverTheWholeText) {
    for (const auto& [text, oldText, newText] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"aaa", "a", "aa"}, {"abc", "", "x"}, {"", "a", "b"}, {"x$$error$$y", "q", "r"}, {"abab", "ab", ""}}) {
        EXPECT_EQ(ReplaceAll(text, oldText, newText),
                  ReplaceInRange(text, oldText, newText, 1, static_cast<int>(text.size())))
            << text;
    }
}

}  // namespace
