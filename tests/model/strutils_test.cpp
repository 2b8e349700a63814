/*
 * Checks the string helpers: searching and replacing with 1-based positions and a "$$error$$"
 * answer on a miss, name comparison with trimming and case folding, splitting and joining lists,
 * blank and format-character tests on UTF-8 text, and the key-state hook. Most checks are tables
 * run through one assertion, each row holding a text, the inputs and the expected answer and
 * position.
 */
#include <gtest/gtest.h>

#include <climits>

#include "FrameWinClasses.h"
#include "Seams.h"
#include "StrUtils.h"

namespace {

// One search: the text, the pattern, the 1-based start, whether letter case is ignored, and the
// expected answer and position afterwards.
struct FindCase {
    const char* text;
    const char* pattern;
    int start;
    bool ignoreCase;
    const char* answer;
    int position;
};

class FindTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTest, AnswersPatternAndMovesPosition) {
    const FindCase& c = GetParam();
    int position = c.start;
    // Both searches move position through the reference, so the row's expected position is checked
    // as well as the answer.
    std::string answer = c.ignoreCase ? FindTextFrom(c.text, c.pattern, position) : FindFrom(c.text, c.pattern, position);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(position, c.position);
}

// On a hit the position moves just past the match and the answer is the pattern as given, so
// ignoring case returns "LL" for the text's "ll"; on a miss it moves to the length plus one ("ab"
// gives 3, "Hello" 6) unless already further. Positions count bytes: in the last row the two-byte
// pattern is found at byte 4, leaving 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindTest,
    ::testing::Values(
        // The position after the occurrence found at 5.
        FindCase{"abcabc", "bc", 3, false, "bc", 7},
        FindCase{"abcabc", "bc", 1, false, "bc", 4},
        FindCase{"abc", "", 1, false, "$$error$$", 4},
        FindCase{"ab", "abc", 1, false, "$$error$$", 3},
        FindCase{"abc", "x", 9, false, "$$error$$", 9},  // already past the end: unchanged
        FindCase{"abc", "bc", INT_MAX, false, "$$error$$", INT_MAX},
        FindCase{"abc", "a", 0, false, "a", 2},          // below 1 counts as 1
        FindCase{"abc", "a", -5, false, "a", 2},
        FindCase{"Hello", "LL", 1, true, "LL", 5},
        FindCase{"Hello", "LL", 1, false, "$$error$$", 6},
        FindCase{"\xC3\xA9t\xC3\xA9", "\xC3\xA9", 2, false, "\xC3\xA9", 6}));

// from and to are 1-based and inclusive.
struct ReplaceCase {
    const char* text;
    const char* oldText;
    const char* newText;
    int from;
    int to;
    const char* answer;
};

class ReplaceInRangeTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceInRangeTest, ReplacesEveryOccurrenceInsideRange) {
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(ReplaceInRange(c.text, c.oldText, c.newText, c.from, c.to), c.answer);
}

// An occurrence is replaced only when it lies wholly in from..to. Replaced text is not searched
// again ("aaa" gives "aaaaaa"), matches do not overlap, from 0 acts as 1, a to past the end
// reaches the end, and an empty pattern or to below from changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceInRangeTest,
    ::testing::Values(ReplaceCase{"x&&", "&", "&#38;", 1, 3, "x&#38;&#38;"},
                      ReplaceCase{"a&", "&", "&#38;", 1, 2, "a&#38;"},
                      ReplaceCase{"aaa", "a", "aa", 1, 3, "aaaaaa"},
                      ReplaceCase{"aaa", "", "x", 1, 3, "aaa"},
                      ReplaceCase{"abc", "b", "", 0, 3, "ac"},
                      ReplaceCase{"abcabc", "abc", "x", 2, 99, "abcx"}, // the first lies partly outside
                      ReplaceCase{"abab", "ab", "x", 1, 3, "xab"},      // the second runs past "to"
                      ReplaceCase{"abc", "b", "x", 3, 2, "abc"},        // empty range
                      ReplaceCase{"", "a", "b", 1, 0, ""},
                      ReplaceCase{"aaaa", "aa", "b", 1, 4, "bb"}));      // no overlaps

// SameName trims white space, tabs and line ends included, and folds ASCII case; inner spaces
// still count, and two blank texts are the same name.
TEST(StrUtils, SameNameTrimsAndFoldsAsciiOnly) {
    EXPECT_TRUE(SameName(" Button1 ", "button1"));
    EXPECT_TRUE(SameName("\tx\r\n", "X"));
    EXPECT_FALSE(SameName("Button1", "Button 1"));
    // Greek alpha small (225) and capital (193) are different names.
    EXPECT_FALSE(SameName("\xE1", "\xC1"));
    EXPECT_TRUE(SameName("", "  "));
}

TEST(StrUtils, UpCaseGreekTable) {
    const std::pair<int, int> cases[] = {{'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {221, 197}, {225, 193},
                                         {241, 209}, {243, 243}, {242, 242}, {162, 193}, {254, 217},
                                         {252, 207}, {186, 201}, {250, 250}, {0, 0}, {255, 255}};
    // Each pair is a byte and the byte UpCaseGreek must return; ASCII letters rise to capitals,
    // and several bytes, 0 and 255 among them, come back unchanged.
    for (auto [in, out] : cases) EXPECT_EQ(UpCaseGreek(static_cast<unsigned char>(in)), out) << in;
    // UpperGreek applies the same mapping to each byte of a string.
    EXPECT_EQ(UpperGreek("ab\xDD"), "AB\xC5");
}

// Unlike SameName, ListHasName folds case but trims nothing, and an empty list holds no name.
TEST(StrUtils, ListHasNameDoesNotTrim) {
    EXPECT_TRUE(ListHasName("button1", {"x", "BUTTON1"}));
    EXPECT_FALSE(ListHasName(" Button1", {"Button1"}));
    EXPECT_FALSE(ListHasName("a", {}));
    EXPECT_TRUE(ListHasName("\xE1", {"\xC1"}));  // the registry folds Greek
}

TEST(StrUtils, ReplaceFirst) {
    EXPECT_EQ(ReplaceFirst("a.b.c", ".", "-"), "a-b.c");
    // A miss and an empty pattern both give the marker text instead of the input.
    EXPECT_EQ(ReplaceFirst("abc", "x", "y"), "$$error$$");
    // A found marker text cannot be told apart from a miss.
    EXPECT_EQ(ReplaceFirst("x$$error$$", "$$error$$", "y"), "$$error$$");
    EXPECT_EQ(ReplaceFirst("abc", "", "y"), "$$error$$");
}

// From position 1 the first "-" is at 2; after putting in "+=" the position is 4, just past the
// inserted text. The next search from 4 finds the "-" at 5 and leaves 7. With nothing left,
// replaced turns false and the position becomes the length, 7.
TEST(StrUtils, ReplaceNextReportsAndMoves) {
    bool replaced = false;
    int position = 1;
    std::string s = ReplaceNext("a-b-c", "-", "+=", position, replaced);
    EXPECT_EQ(s, "a+=b-c");
    EXPECT_TRUE(replaced);
    EXPECT_EQ(position, 4);
    s = ReplaceNext(s, "-", "+=", position, replaced);
    EXPECT_EQ(s, "a+=b+=c");
    EXPECT_EQ(position, 7);
    s = ReplaceNext(s, "-", "+=", position, replaced);
    EXPECT_EQ(s, "a+=b+=c");
    EXPECT_FALSE(replaced);
    EXPECT_EQ(position, 7);  // the text's length
}

// NextToken returns the text up to the delimiter and moves past it: "a" leaves 3, the last token
// leaves the length plus one, 4, and a call at the end returns empty without moving. Position 0
// acts as 1, so ":x" yields an empty first token and moves to 2.
TEST(StrUtils, NextTokenWalksTheText) {
    int position = 1;
    EXPECT_EQ(NextToken("a:b", ':', position), "a");
    EXPECT_EQ(position, 3);
    EXPECT_EQ(NextToken("a:b", ':', position), "b");
    EXPECT_EQ(position, 4);
    EXPECT_EQ(NextToken("a:b", ':', position), "");
    EXPECT_EQ(position, 4);
    position = 0;
    EXPECT_EQ(NextToken(":x", ':', position), "");
    EXPECT_EQ(position, 2);
}

TEST(StrUtils, SplitAndJoin) {
    struct Case {
        const char* text;
        TStringList pieces;
    } cases[] = {{"a,,b", {"a", "", "b"}}, {"a,", {"a"}}, {",a", {"", "a"}}, {"", {}}, {",", {""}}};
    // SplitString appends to the list, so each case starts with "kept". A trailing empty piece is
    // dropped ("a," gives one piece, "," one empty one) while a leading one stays.
    for (const auto& c : cases) {
        TStringList list{"kept"};
        SplitString(',', list, c.text);
        TStringList expected{"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(list, expected) << c.text;
    }
    TStringList three{"a", "", "b"};
    EXPECT_EQ(JoinStrings(',', &three), "a,,b");
    // A null list joins to the empty text, as does an empty one.
    EXPECT_EQ(JoinStrings(',', nullptr), "");
    TStringList none;
    EXPECT_EQ(JoinStrings('`', &none), "");
}

TEST(StrUtils, BackPos) {
    // BackPos looks before the 1-based start, not at it: in a\b\c, with backslashes at 2 and 4,
    // start 5 finds 4 and start 4 finds 2; -1 means none, and a start past the end acts as length
    // plus one.
    EXPECT_EQ(BackPos("a\\b\\c", '\\', 5), 4);
    EXPECT_EQ(BackPos("a\\b\\c", '\\', 4), 2);
    EXPECT_EQ(BackPos("abc", '\\', 3), -1);
    EXPECT_EQ(BackPos("\\bc", '\\', 1), -1);
    EXPECT_EQ(BackPos("ab\\", '\\', 99), 3);  // clamped to just past the end
}

TEST(StrUtils, CopyAdvance) {
    // CopyAdvance copies up to count characters from the 1-based position and moves it by the
    // number copied: from 5 in "abcdef" only "ef" remains, so 7; position 0 acts as 1, giving "ab"
    // and 3; a count of 0 or a position past the end copies nothing and leaves it.
    int position = 5;
    EXPECT_EQ(CopyAdvance("abcdef", 3, position), "ef");
    EXPECT_EQ(position, 7);
    position = 5;
    EXPECT_EQ(CopyAdvance("abcdef", 0, position), "");
    EXPECT_EQ(position, 5);
    position = 0;
    EXPECT_EQ(CopyAdvance("abc", 2, position), "ab");
    EXPECT_EQ(position, 3);
    position = 9;
    EXPECT_EQ(CopyAdvance("abc", 2, position), "");
    EXPECT_EQ(position, 9);
}

TEST(StrUtils, CharacterFilters) {
    EXPECT_EQ(RemoveChar("a|b|c", '|'), "abc");
    EXPECT_EQ(ReplaceChar("a\\b", '\\', '/'), "a/b");
    // The empty text counts as all digits; a minus sign does not.
    EXPECT_TRUE(IsAllDigits(""));
    EXPECT_TRUE(IsAllDigits("0123"));
    EXPECT_FALSE(IsAllDigits("12a"));
    EXPECT_FALSE(IsAllDigits("-1"));
}

// A row of white space is empty: ASCII's and Unicode's spaces in UTF-8;
// any other character, a space's sequence cut short among them, is content.
TEST(StrUtils, BlankValuesHoldOnlyWhiteSpace) {
    for (const char* blank : {"", " ", "\t\r\n\v\f", "\xC2\xA0", "\xC2\x85", "\xE1\x9A\x80", "\xE2\x80\x80",
                              "\xE2\x80\x8A", "\xE2\x80\xA8\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
                              "\xE3\x80\x80", " \xC2\xA0\t\xE2\x80\x83 "})
        EXPECT_TRUE(IsBlankValue(blank)) << blank;
    for (const char* content : {"0", " x ", "\x01", "\xC2", "\xC2\xA1", " \xC2", "\xE2\x80", "\xE2\x80\x8B",
                                "\xE2\x80\xA7", "\xE3\x80\x81", "\xA0", "\xC2\xA0\xA0"})
        EXPECT_FALSE(IsBlankValue(content)) << content;
}

// The first format character of a text, by its code and name; other
// characters, spaces and broken sequences among them, are none.
TEST(StrUtils, FormatCharactersAreNamedByCodeAndName) {
    const struct {
        const char* text;
        const char* named;
    } cases[] = {
        {"a\u200Bb", "U+200B ZERO WIDTH SPACE"},
        {"\u00AD", "U+00AD SOFT HYPHEN"},
        {"x\u2064\u200B", "U+2064 INVISIBLE PLUS"},
        {"\uFEFF1", "U+FEFF ZERO WIDTH NO-BREAK SPACE"},
        {"\U000E007F", "U+E007F CANCEL TAG"},
        {"\U0001343F", "U+1343F EGYPTIAN HIEROGLYPH END WALLED ENCLOSURE"},
        {"\xE2\x80 \u2060", "U+2060 WORD JOINER"},  // a sequence cut short before it
        {"", ""},
        {"WS_CHILD | 1", ""},
        {"\u00A0\u2028\u3000\u00E9\u200A", ""},  // spaces and letters are no format characters
        {"\x80\x8B", ""},  // the tail of one without its start
        {"\xED\xA0\x80", ""},
    };
    for (const auto& k : cases) EXPECT_EQ(FormatCharacterIn(k.text), k.named) << k.text;
}

TEST(StrUtils, IsKeyDownAsksTheHook) {
    // The hook answers for the key state in place of the system; once it is cleared, key 1 reads
    // as up.
    Tenviroment::Seams().SetKeyStateHook([](int vk) { return vk == 1; });
    EXPECT_TRUE(IsKeyDown(1));
    EXPECT_FALSE(IsKeyDown(2));
    Tenviroment::Seams().SetKeyStateHook(nullptr);
    EXPECT_FALSE(IsKeyDown(1));  // no application: nothing is held
}

}  // namespace
