// Texts the generator places inside C string literals reach the program as
// typed: captions, menu items, tab pages, tooltips, and the placeholders that
// stand inside the string literals of a create template.
#include "CodegenFixture.h"

#include <random>
#include <vector>

namespace {

// A caption with every character that needs an escape, and a trigraph.
const std::string kNasty = "Say \"hi\" to C:\\new\nline\r!?\?=";
const std::string kEscaped = "Say \\\"hi\\\" to C:\\\\new\\nline\\r!?\\?=";

TEST(CEscape, WritesQuoteBackslashAndLineBreaksAsEscapes) {
    EXPECT_EQ(CEscape(kNasty), kEscaped);
    EXPECT_EQ(CEscape("plain text, $w$ & 'x' \xC3\xA4"), "plain text, $w$ & 'x' \xC3\xA4");
    EXPECT_EQ(CEscape("\\\\\""), "\\\\\\\\\\\"");
    EXPECT_EQ(CEscape(""), "");
}

// Under a standard that still reads trigraphs, "??=" is "#" and "??/" a
// backslash; no two question marks may stand side by side.
TEST(CEscape, LeavesNoTwoQuestionMarksTogether) {
    // Written "?\?" here too, for this file's own compiler.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"?\?=", "?\\?="},
        {"?\?\?=", "?\\?\\?="},
        {"What?\?!", "What?\\?!"},
        {"a?\?/\nb", "a?\\?/\\nb"},
        {"?\\?", "?\\\\?"},
        {"? ? ?", "? ? ?"},
        {"why?", "why?"},
    };
    for (const auto& [text, escaped] : cases) {
        EXPECT_EQ(CEscape(text), escaped) << text;
        EXPECT_EQ(CEscape(text).find("??"), std::string::npos) << text;
    }
}

// The literal insides of a text, each between brackets.
std::string Literals(const std::string& code) {
    std::string out;
    for (const CodePiece& piece : SplitStringLiterals(code))
        if (piece.literal) out += "[" + code.substr(piece.begin, piece.end - piece.begin) + "]";
    return out;
}

TEST(SplitStringLiterals, TellsLiteralsFromCode) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"f(L\"a\", \"b\");", "[a][b]"},
        {"s = L\"say \\\"x\\\" \\\\\";", "[say \\\"x\\\" \\\\]"},
        {"c = '\"'; s = \"in\";", "[in]"},
        {"c = '\\''; s = \"in\";", "[in]"},
        {"// \"not a literal\n\"yes\"", "[yes]"},
        {"/* \"no\" \n \"no\" */ \"yes\"", "[yes]"},
        {"\"open\nx = \"b\";", "[open][b]"},
        {"\"a\\\nb\"", "[a\\\nb]"},
        {"\"\" x", ""},
        {"no literal at all", ""},
        {"ends open: \"abc", "[abc]"},
    };
    for (const auto& [code, literals] : cases) EXPECT_EQ(Literals(code), literals) << code;
    // The pieces cover the text in order.
    const std::string code = "a(\"b\", 'c') // \"d\"\n\"e";
    size_t at = 0;
    for (const CodePiece& piece : SplitStringLiterals(code)) {
        EXPECT_EQ(piece.begin, at);
        at = piece.end;
    }
    EXPECT_EQ(at, code.size());
}

// The passes over the whole code, a value taking the place (in a literal or
// not) of the token it replaces; written apart from the generator's pieces.
std::string CodePasses(const std::string& code, const std::vector<TokenValue>& table) {
    std::string text = code;
    std::vector<bool> literal(code.size(), false);
    for (const CodePiece& piece : SplitStringLiterals(code))
        for (size_t i = piece.begin; i < piece.end; ++i) literal[i] = piece.literal;
    for (const TokenValue& e : table) {
        if (e.token.empty()) continue;
        for (size_t at = text.find(e.token); at != std::string::npos;) {
            const bool inside = literal[at];
            const std::string value = inside ? CEscape(e.value) : std::string(e.value);
            text.replace(at, e.token.size(), value);
            literal.erase(literal.begin() + at, literal.begin() + at + e.token.size());
            literal.insert(literal.begin() + at, value.size(), inside);
            at = text.find(e.token, at + value.size());
        }
    }
    return text;
}

TEST(ExpandInCode, AgreesWithThePassesOnRandomCode) {
    std::mt19937 rng(18);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    static const char* pieces[] = {"$a$", "$b$", "$ab$", "$", "a", "b", "\"", "L\"", "\\", "\\\"", "'", "'\"'",
                                   "//", "/*", "*/", "\n", " ", "(", ",", "x"};
    static const char* tokens[] = {"$a$", "$b$", "$ab$", "$", "a", "\"", "\n", "$x$"};
    static const char* values[] = {"", "1", "\"", "\\", "\n", "$b$", "$a$", "q\"r", "a", "$", "//"};
    std::vector<std::string> storage;
    for (int run = 0; run < 50000; ++run) {
        std::string code;
        for (int i = pick(14); i > 0; --i) code += pieces[pick(std::size(pieces))];
        storage.clear();
        const int n = 1 + pick(4);
        storage.reserve(2 * n);
        std::vector<TokenValue> table;
        for (int i = 0; i < n; ++i) {
            storage.push_back(tokens[pick(std::size(tokens))]);
            storage.push_back(std::string(values[pick(std::size(values))]) + values[pick(std::size(values))]);
            table.push_back({storage[storage.size() - 2], storage.back()});
        }
        ASSERT_EQ(ExpandInCode(code, table), CodePasses(code, table)) << "code \"" << code << "\", run " << run;
    }
}

class EscapeTest : public GenTest {
protected:
    TWinFrame* frame = nullptr;
    void SetUp() override {
        GenTest::SetUp();
        frame = AddFrame("Main");
    }
    static bool Holds(const TStringList& lines, const std::string& text) {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    TWinMenuItem* Item(TWinMainMenu* menu, TWinMenuItem* parent, const std::string& name, const std::string& caption) {
        auto* item = new TWinMenuItem(menu, parent);
        item->SetName(name);
        item->SetCaption(caption);
        (parent ? parent : menu->Root)->Items.push_back(item);
        return item;
    }
};

TEST_F(EscapeTest, EveryLiteralTheGeneratorWrites) {
    frame->Caption = kNasty;
    frame->MainMenu = new TWinMainMenu(frame);
    frame->MainMenu->SetName("Main_MM");
    TWinMenuItem* file = Item(frame->MainMenu, nullptr, "File", kNasty);
    Item(frame->MainMenu, file, "Open", kNasty);
    TWinMenuItem* popup = Item(project->Popups, nullptr, "Pop", "");
    Item(project->Popups, popup, "PopItem", kNasty);
    AddDefinition("TABCONTROL", "");
    Tcomp* tabs = AddComp(frame, nullptr, "Tabs", "TABCONTROL");
    AddComp(frame, tabs, "Page", "TAB")->SetCaption(kNasty);
    AddDefinition("Button", "b();");
    Tcomp* tip = AddComp(frame, nullptr, "Tip", "Button");
    tip->HasToolTip = true;
    tip->ToolTip = kNasty;
    Generator().Generate();

    const TStringList& code = Output().Code;
    std::string creation;
    for (const auto& item : code)
        if (item.rfind("void CreateMain(){", 0) == 0) creation = item;
    EXPECT_NE(creation.find("\r\nL\"" + kEscaped + "\", /* Title Text */\r\n"), std::string::npos);
    EXPECT_TRUE(Holds(code, "AppendMenu((HMENU)Main_MM, MF_POPUP , (UINT_PTR) File, L\"" + kEscaped + "\");"));
    EXPECT_TRUE(Holds(code, "AppendMenu((HMENU)File, MF_STRING, ID_Open , L\"" + kEscaped + "\");"));
    EXPECT_TRUE(Holds(code, "AppendMenu((HMENU)Pop, MF_STRING, ID_PopItem , L\"" + kEscaped + "\");"));
    EXPECT_TRUE(Holds(code, "tie.pszText = L\"" + kEscaped + "\"; "));
    EXPECT_TRUE(Holds(code, "    toolInfo.lpszText = L\"" + kEscaped + "\";"));
}

TEST_F(EscapeTest, CreateTemplateEscapesOnlyInsideItsLiterals) {
    AddDefinition("Edit",
                  "$name$ = make(L\"$Text$\", $Text$, '\"', L\"$left$ \\\"$Text$\\\"\"); // \"$Text$\"\n"
                  "/* L\"$Text$\" */ f(L\"$name$\");");
    Tcomp* c = AddComp(frame, nullptr, "E1", "Edit", 5);
    AddVar(c, "Text", kVarString, "a\"b\\c");
    Generator().Generate();
    const size_t at = IndexOf(Output().Code, "void CreateE1()");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(Output().Code[at + 3],
              "E1 = make(L\"a\\\"b\\\\c\", a\"b\\c, '\"', L\"5 \\\"a\\\"b\\\\c\\\"\"); // \"a\"b\\c\"\n"
              "/* L\"a\"b\\c\" */ f(L\"E1\");");
}

TEST_F(EscapeTest, ListPiecesAreEscapedAndTheProjectKeepsTheValue) {
    Tcntrl* d = AddDefinition("List", "L\"$Items$\";");
    d->AddInitProc(Tproc{"L\"$Items$\";", "void $name$Fill()", ""});
    Tcomp* c = AddComp(frame, nullptr, "L1", "List");
    const std::string items = "C:\\a`say \"x\"`two\nlines\r`?\?=`";
    AddVar(c, "Items", kVarStringList, items);
    AddVar(c, "Files", kVarFileList, "C:\\my \"dir\"\\f.txt?D:\\g");
    Generator().Generate();
    const TStringList& header = Output().Header;
    const size_t at = IndexOf(header, "WCHAR *L1Items[] = ");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(Slice(header, at + 1, 6), Crlf(R"({
L"C:\\a",
L"say \"x\"",
L"two\nlines\r",
L"?\?="
};
)"));
    const size_t files = IndexOf(header, "WCHAR *L1Files[] = ");
    ASSERT_NE(files, std::string::npos);
    EXPECT_EQ(header[files + 2], "L\"C:\\\\my \\\"dir\\\"\\\\f.txt\",");
    EXPECT_EQ(header[files + 3], "L\"D:\\\\g\"");
    EXPECT_EQ(c->Vars.FindByName("Items")->Value, items);
    // Init code keeps its value as it is; the create template escapes it.
    const TStringList& code = Output().Code;
    EXPECT_NE(IndexOf(code, "L\"" + CEscape(items) + "\";"), std::string::npos);
    EXPECT_NE(IndexOf(code, "L\"" + items + "\";"), std::string::npos);
}

TEST_F(EscapeTest, CreateTemplateLeavesNoTrigraphInItsLiterals) {
    // Where a value meets the template's text or another value, and in the
    // template's own literal; code, characters and comments stay.
    AddDefinition("Edit", "f(L\"?$A$\", L\"$B$$A$\", L\"?\?(\", x ?\?= 1, '?'); // ?\?/\n");
    Tcomp* c = AddComp(frame, nullptr, "E1", "Edit");
    AddVar(c, "A", kVarString, "?=");
    AddVar(c, "B", kVarString, "?");
    Generator().Generate();
    const size_t at = IndexOf(Output().Code, "void CreateE1()");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(Output().Code[at + 3], "f(L\"?\\?=\", L\"?\\?=\", L\"?\\?(\", x ?\?= 1, '?'); // ?\?/\n");
}

TEST_F(EscapeTest, TextsWithoutSuchCharactersKeepTheirBytes) {
    frame->Caption = "Plain $w$ 'caption' & more";
    frame->Width = 300;
    AddDefinition("Button", "$name$(L\"$Caption$\", L\"$name$\");");
    Tcomp* c = AddComp(frame, nullptr, "B", "Button");
    AddVar(c, "Caption", kVarString, "OK");
    Generator().Generate();
    EXPECT_NE(IndexOf(Output().Code, "B(L\"OK\", L\"B\");"), std::string::npos);
    bool found = false;
    for (const auto& item : Output().Code)
        found = found || item.find("\r\nL\"Plain 300 'caption' & more\", /* Title Text */\r\n") != std::string::npos;
    EXPECT_TRUE(found);
}

}  // namespace
