#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "XmlReader.h"

namespace {

std::unique_ptr<XmlDocument> Load(const std::string& text) { return XmlDocument::LoadString(text, "t.xml"); }

// "name" for elements, "name=value" for other nodes, children in brackets.
std::string Outline(const XmlNode& n) {
    std::string s = n.NodeName();
    if (!n.IsElement()) s += "=" + n.NodeValue();
    if (n.HasChildNodes()) {
        s += "(";
        bool first = true;
        for (const XmlNode& c : n.ChildNodes()) {
            if (!first) s += ",";
            first = false;
            s += Outline(c);
        }
        s += ")";
    }
    return s;
}

std::string ErrorOf(const std::string& text) {
    try {
        Load(text);
    } catch (const XmlError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(XmlReader, IndentationIsNotKeptButOtherNodesAre) {
    auto doc = Load(
        "<?xml version=\"1.0\"?>\r\n<root>\r\n  <a x=\"1\"/>\r\n  <!-- note -->\r\n"
        "  <?target data?>\r\n  <b><![CDATA[ <raw> ]]></b>\r\n  <c> text </c>\r\n</root>\r\n");
    EXPECT_EQ(Outline(doc->DocumentElement()),
              "root(a,#comment= note ,target=data,b(#cdata-section= <raw> ),c(#text= text ))");
    // The declaration is no child of the document.
    ASSERT_EQ(doc->ChildNodes().size(), 1u);
    EXPECT_EQ(doc->ChildNodes()[0].NodeName(), "root");
}

TEST(XmlReader, FindNodeTakesTheFirstDirectChildOfTheExactName) {
    auto doc = Load("<r><x><a n=\"deep\"/></x><A n=\"upper\"/><a n=\"1\"/><a n=\"2\"/></r>");
    XmlNode r = doc->DocumentElement();
    EXPECT_EQ(r.FindNode("a").Attribute("n").value(), "1");
    EXPECT_EQ(r.FindNode("A").Attribute("n").value(), "upper");
    EXPECT_TRUE(r.FindNode("b").IsNull());
    EXPECT_TRUE(XmlNode().FindNode("a").IsNull());
    EXPECT_EQ(r.FirstChild().NodeName(), "x");
}

TEST(XmlReader, AbsentAttributeDiffersFromEmpty) {
    auto doc = Load("<r empty=\"\" Name=\"v\"/>");
    XmlNode r = doc->DocumentElement();
    ASSERT_TRUE(r.Attribute("empty").has_value());
    EXPECT_EQ(*r.Attribute("empty"), "");
    EXPECT_FALSE(r.Attribute("missing").has_value());
    EXPECT_FALSE(r.Attribute("name").has_value());  // names compare with case
    EXPECT_TRUE(r.HasAttributes());
    EXPECT_FALSE(r.HasChildNodes());
    auto bare = Load("<r><!--c--></r>");
    EXPECT_FALSE(bare->DocumentElement().HasAttributes());
    EXPECT_FALSE(bare->DocumentElement().FirstChild().HasAttributes());
    EXPECT_FALSE(bare->DocumentElement().FirstChild().Attribute("x").has_value());
}

TEST(XmlReader, ReferencesAreDecodedAndLineEndsBecomeLf) {
    auto doc = Load("<r v=\"a&#38;b&#60;&#34;&amp;&quot;\r\nc\">x&lt;y&#xE9;\r\nz\rw</r>");
    XmlNode r = doc->DocumentElement();
    EXPECT_EQ(*r.Attribute("v"), "a&b<\"&\"\nc");
    EXPECT_EQ(r.FirstChild().NodeValue(), "x<y\xC3\xA9\nz\nw");
}

TEST(XmlReader, TextContentJoinsTextBelowTheNode) {
    auto doc = Load("<r>a<b>b<!--no-->c</b><![CDATA[d]]></r>");
    EXPECT_EQ(doc->DocumentElement().TextContent(), "abcd");
    EXPECT_EQ(doc->DocumentElement().NodeValue(), "");
}

TEST(XmlReader, EncodingsArriveAsUtf8) {
    const std::string e = "\xC3\xA9";  // é
    EXPECT_EQ(Load("<r>" + e + "</r>")->DocumentElement().FirstChild().NodeValue(), e);
    EXPECT_EQ(Load("\xEF\xBB\xBF<r>" + e + "</r>")->DocumentElement().FirstChild().NodeValue(), e);
    EXPECT_EQ(Load("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xE9</r>")
                  ->DocumentElement()
                  .FirstChild()
                  .NodeValue(),
              e);
    EXPECT_EQ(Load("<?xml version='1.0' encoding='windows-1252'?><r>\x80</r>")
                  ->DocumentElement()
                  .FirstChild()
                  .NodeValue(),
              "\xE2\x82\xAC");
    // UTF-16 LE and BE with byte-order mark.
    auto utf16 = [](const std::u16string& s, bool be) {
        std::string out = be ? "\xFE\xFF" : "\xFF\xFE";
        for (char16_t c : s) {
            char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
            out += be ? hi : lo;
            out += be ? lo : hi;
        }
        return out;
    };
    for (bool be : {false, true}) {
        auto doc = Load(utf16(u"<r a=\"\u00E9\">\U0001F600</r>", be));
        EXPECT_EQ(*doc->DocumentElement().Attribute("a"), e);
        EXPECT_EQ(doc->DocumentElement().FirstChild().NodeValue(), "\xF0\x9F\x98\x80");
    }
}

TEST(XmlReader, ErrorsNameFileLineAndColumn) {
    struct Case {
        const char* text;
        const char* where;
    } cases[] = {
        {"<r>\n  <a>\n</r>", "line 3, column"},
        {"<r>\n<a x=1/></r>", "line 2, column"},
        {"", "line 1, column 1"},
        {"<r/><s/>", "more than one root element"},
        {"<r/>text", "text outside the root element"},
        {"<r/>\n<s/>", "line 2, column 1: more than one root element"},
        {"<r>\n\xC3\xA9\xFF</r>", "line 2, column 2: invalid UTF-8"},
        {"<?xml version=\"1.0\" encoding=\"EBCDIC\"?><r/>", "unsupported encoding"},
        {"<r>", "t.xml"},
        // References that name no character would come back as bytes that are not UTF-8.
        {"<r a=\"&#1114112;\"/>", "line 1, column 7: character reference to no character"},
        {"<r>\n x&#xD800;</r>", "line 2, column 3: character reference"},
        {"<r>&#0;</r>", "character reference to no character"},
        {"<r>&#x99999999999999999999;</r>", "character reference to no character"},
    };
    for (const Case& c : cases) {
        std::string error = ErrorOf(c.text);
        EXPECT_NE(error.find("\"t.xml\""), std::string::npos) << c.text << " -> " << error;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(XmlReader, ReferencesInCommentsAndCdataAreText) {
    auto doc = Load("<r><!-- &#0; --><![CDATA[&#xD800;]]>&#x10FFFF;&#65;</r>");
    EXPECT_EQ(Outline(doc->DocumentElement()), "r(#comment= &#0; ,#cdata-section=&#xD800;,#text=\xF4\x8F\xBF\xBF" "A)");
}

TEST(XmlReader, ColumnCountsCharactersNotBytes) {
    // The character after the stray "<" is the 5th on line 2; in bytes it would be the 7th.
    std::string error = ErrorOf("<r>\n\xC3\xA9\xC3\xA9 <</r>");
    EXPECT_NE(error.find("line 2, column 5"), std::string::npos) << error;
}

TEST(XmlReader, LoadFileReadsAndReportsMissingFiles) {
    TempDir dir;
    auto path = dir.Write("d.xml", "<r><a/></r>");
    auto doc = XmlDocument::LoadFile(path.string());
    EXPECT_EQ(doc->DocumentElement().FirstChild().NodeName(), "a");
    const std::string missing = (dir.path() / "none.xml").string();
    try {
        XmlDocument::LoadFile(missing);
        FAIL() << "no error";
    } catch (const XmlError& e) {
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos);
    }
    auto bad = dir.Write("bad.xml", "<r>\n<a></b>\n</r>");
    try {
        XmlDocument::LoadFile(bad.string());
        FAIL() << "no error";
    } catch (const XmlError& e) {
        EXPECT_NE(std::string(e.what()).find(bad.string()), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
    }
}

TEST(XmlReader, DeepNestingNeedsNoDeepStack) {
    const int depth = 200000;
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    text += "x";
    for (int i = 0; i < depth; ++i) text += "</a>";
    auto doc = Load(text);
    EXPECT_EQ(doc->DocumentElement().TextContent(), "x");
}
