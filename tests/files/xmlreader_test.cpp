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
    // A line break inside an attribute value is one blank, as XML normalises it.
    EXPECT_EQ(*r.Attribute("v"), "a&b<\"&\" c");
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

namespace {

std::string Utf16Le(const std::u16string& s, bool mark) {
    std::string out = mark ? "\xFF\xFE" : "";
    for (char16_t c : s) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

}  // namespace

// Each kind of document that is not well-formed is refused, naming the
// line and column of its first fault.
TEST(XmlReader, DocumentsThatAreNotWellFormedAreRefused) {
    struct Case {
        std::string text;
        const char* where;  // "line L, column C: reason" or a part of it
    } cases[] = {
        {"<r>a & b</r>", "line 1, column 7: not well-formed"},
        {"<r a=\"<\"/>", "line 1, column 7: not well-formed"},
        // The old reader's reference check stopped at markup-like text in a value.
        {"<r a=\"x<!--y\" b=\"&#xD800;\"/>", "line 1, column 8"},
        {"<r>&foo;</r>", "line 1, column 4: reference to an undefined entity"},
        {"<r>&#;</r>", "line 1, column 6"},
        {"<r>&#65</r>", "line 1, column 8"},
        {"<r a=\"&#0;\"/>", "line 1, column 7: character reference to no character allowed in XML"},
        {"<r>&#1;</r>", "column 4: character reference"},
        {"<r>&#xFFFE;</r>", "column 4: character reference"},
        {"<r>&#x110000;</r>", "column 4: character reference"},
        {"<r>\n <!-- a -- b --></r>", "line 2"},
        {"<r>\x01</r>", "line 1, column 4: character not allowed in XML"},
        {"<r>x\xEF\xBF\xBE</r>", "line 1, column 5: character not allowed in XML"},
        {"<r>\xED\xA0\x80</r>", "line 1, column 4: invalid UTF-8 character"},
        {Utf16Le(u"<r>\xD800</r>", true), "line 1, column"},
        {"<r a=\"1\" a=\"2\"/>", "line 1, column 10: duplicate attribute"},
        {"<a>\n<b></a>", "line 2, column 6: mismatched tag"},
        {"<r a=1/>", "line 1, column 6"},
        {"<r/><s/>", "line 1, column 5: more than one root element"},
        {"<r/>\ntext", "line 2, column 1: text outside the root element"},
        {"<r>]]></r>", "line 1, column 6"},
        {"<r>\xE9</r>", "line 1, column 4: invalid UTF-8 character"},  // Latin-1 without declaration
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><r>\x81</r>", "line 1"},
        {"<?xml version=\"1.0\" encoding=\"EBCDIC\"?><r/>", "unsupported encoding"},
        {"\n<?xml version=\"1.0\"?><r/>", "line 2, column 1: XML declaration not at the start of the file"},
        {"<r/><?xml version=\"1.0\"?>", "XML declaration not at the start of the file"},
        {"<?xml version=\"2.0\"?><r/>", "line 1, column 1: unsupported XML version \"2.0\""},
        {"<?xml version=\"1.\"?><r/>", "unsupported XML version \"1.\""},
        {"", "line 1, column 1: no root element"},
        {"<!-- only a comment -->", "no root element"},
        {"<r>", "line 1, column 4: the file ends before the root element is closed"},
        // Entities that stand in other files are never read.
        {"<!DOCTYPE r [<!ENTITY e SYSTEM \"other.txt\">]>\n<r>&e;</r>", "line 2, column 4: reference to the external entity \"other.txt\""},
        {"<!DOCTYPE r SYSTEM \"r.dtd\"><r>&e;</r>", "reference to the undefined entity \"e\""},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.text);
        EXPECT_EQ(error.rfind("Cannot read XML file \"t.xml\" at line ", 0), 0u) << c.text << " -> " << error;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.text << " -> " << error;
    }
}

// Odd documents that are well-formed read as a conforming reader gives them.
TEST(XmlReader, OddWellFormedDocumentsReadAsXmlSays) {
    struct Case {
        std::string text;
        std::string outline;  // of the root element
    } cases[] = {
        // Attribute values: raw breaks and tabs are blanks, referenced ones stay.
        {"<r a=\"x&#10;y&#9;\" b=\"p\tq\r\nr\"><c>v</c></r>", "r(c(#text=v))"},
        // The internal subset's entities are expanded, in text and values.
        {"<!DOCTYPE r [<!ENTITY e \"E&#38;#38;x\">]><r>&e;&e;</r>", "r(#text=E&xE&x)"},
        // White space between elements goes; white space from a reference stays.
        {"<r>\n  <a/>\n  &#32;\n</r>", "r(a,#text=\n   \n)"},
        {"<r><![CDATA[ ]]><![CDATA[]]></r>", "r(#cdata-section= ,#cdata-section=)"},
        {"<r>\xC2\x85\xE2\x80\xA8\x7F&#13;</r>", "r(#text=\xC2\x85\xE2\x80\xA8\x7F\r)"},
        {"<r>a<!---->b<?p?>c</r>", "r(#text=a,#comment=,#text=b,p=,#text=c)"},
        {"<?xml version='1.0' encoding='US-ASCII' standalone='yes'?><r>&#xE9;</r>", "r(#text=\xC3\xA9)"},
        {Utf16Le(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><r>\u00E9</r>", false), "r(#text=\xC3\xA9)"},
        {"<r>]]&gt;&lt;&amp;&apos;&quot;</r>", "r(#text=]]><&'\")"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<XmlDocument> doc;
        try {
            doc = Load(c.text);
        } catch (const XmlError& e) {
            ADD_FAILURE() << c.text << " -> " << e.what();
            continue;
        }
        EXPECT_EQ(Outline(doc->DocumentElement()), c.outline) << c.text;
    }
    auto doc = Load("<r a=\"x&#10;y&#9;\" b=\"p\tq\r\nr\" c=\"]]>\"/>");
    EXPECT_EQ(*doc->DocumentElement().Attribute("a"), "x\ny\t");
    EXPECT_EQ(*doc->DocumentElement().Attribute("b"), "p q r");
    EXPECT_EQ(*doc->DocumentElement().Attribute("c"), "]]>");
    doc = Load("<!DOCTYPE r [<!ENTITY e \"E&#38;#38;x\"><!ATTLIST r d CDATA \"dv\"><!-- not a node -->]><r a=\"&e;\"/>");
    EXPECT_EQ(*doc->DocumentElement().Attribute("a"), "E&x");
    EXPECT_EQ(*doc->DocumentElement().Attribute("d"), "dv");  // the declared default
    // Comments and instructions around the root are children of the document.
    doc = Load("<!--a--><?p d?>\n<r/><!--b-->");
    std::string top;
    for (const XmlNode& n : doc->ChildNodes()) top += n.NodeName() + "=" + n.NodeValue() + ";";
    EXPECT_EQ(top, "#comment=a;p=d;r=;#comment=b;");
}

TEST(XmlReader, OnlyRegularFilesAreOpened) {
    TempDir dir;
    for (const std::string& path : {dir.path().string(), std::string("/dev/null")}) {
        try {
            XmlDocument::LoadFile(path);
            ADD_FAILURE() << path;
        } catch (const XmlError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot open XML file \"" + path + "\": it is not a regular file");
        }
    }
}

// A file larger than one read: values across the pieces, errors with
// their line far down.
TEST(XmlReader, LargeFilesReadInPieces) {
    TempDir dir;
    std::string text = "<r>";
    for (int i = 0; i < 20000; ++i) text += "<e v=\"" + std::to_string(i) + std::string(20, 'x') + "\">t</e>\n";
    const std::string long_(300000, 'y');
    text += "<long a=\"" + long_ + "\"/></r>";
    auto doc = XmlDocument::LoadFile(dir.Write("big.xml", text).string());
    const std::vector<XmlNode> children = doc->DocumentElement().ChildNodes();
    ASSERT_EQ(children.size(), 20001u);
    EXPECT_EQ(*children[12345].Attribute("v"), "12345" + std::string(20, 'x'));
    EXPECT_EQ(*children.back().Attribute("a"), long_);
    text.insert(text.size() - 4, "<bad>");
    try {
        XmlDocument::LoadFile(dir.Write("bad.xml", text).string());
        FAIL();
    } catch (const XmlError& e) {
        EXPECT_NE(std::string(e.what()).find("line 20001, column "), std::string::npos) << e.what();
    }
}
