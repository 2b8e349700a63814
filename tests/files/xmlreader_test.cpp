#include <gtest/gtest.h>

#include <string>

#include "ProjectReader.h"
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

std::string Utf16(const std::u16string& s, bool mark, bool bigEndian) {
    std::string out = !mark ? "" : bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t c : s) {
        const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
    return out;
}

std::string Utf16Le(const std::u16string& s, bool mark) { return Utf16(s, mark, false); }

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
    for (bool be : {false, true}) {
        auto doc = Load(Utf16(u"<r a=\"\u00E9\">\U0001F600</r>", true, be));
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
    auto doc = XmlDocument::LoadFile(path.string(), kProjectFileBound);
    EXPECT_EQ(doc->DocumentElement().FirstChild().NodeName(), "a");
    const std::string missing = (dir.path() / "none.xml").string();
    try {
        XmlDocument::LoadFile(missing, kProjectFileBound);
        FAIL() << "no error";
    } catch (const XmlError& e) {
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos);
    }
    auto bad = dir.Write("bad.xml", "<r>\n<a></b>\n</r>");
    try {
        XmlDocument::LoadFile(bad.string(), kProjectFileBound);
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

// Each kind of document that is not well-formed is refused, naming the
// line and column of its first fault.
TEST(XmlReader, DocumentsThatAreNotWellFormedAreRefused) {
    // Ten entities, each ten of the one before: 10^9 bytes from a few hundred.
    std::string bomb = "<!DOCTYPE r [<!ENTITY e0 \"" + std::string(100, 'a') + "\">\n";
    for (int i = 1; i < 8; ++i) {
        bomb += "<!ENTITY e" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) bomb += "&e" + std::to_string(i - 1) + ";";
        bomb += "\">\n";
    }
    bomb += "]>\n<r>&e7;</r>";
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
        // Names the fourth edition's tables refuse and the fifth edition allows.
        {"<r\xE3\x90\x80/>", "line 1, column 3: a name holds the character U+3400, which only the fifth edition"},
        {"<r \xE3\x90\x80=\"1\"/>", "line 1, column 4: a name holds the character U+3400"},
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><r\x80/>", "a name holds the character U+20AC"},
        {Utf16Le(u"<r\xD800\xDC00/>", true), "a name holds the character U+10000"},
        // After a closing quote a blank is missing, whatever the character.
        {"<r a=\"1\"\xE3\x90\x80=\"2\"/>", "line 1, column 9: not well-formed (invalid token)"},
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
        {"<!DOCTYPE r SYSTEM \"r.dtd\"><r>&e;</r>", "line 1, column 20: declarations in an external DTD are not read"},
        // An entity bomb is refused once it has grown far past its text.
        {bomb, "line 10, column 4: limit on input amplification factor"},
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
    // A named pipe without a writer would block a plain open for ever.
    PipeWatch pipes;
    const std::string pipe = pipes.Make(dir.path() / "pipe.xml");
    const std::pair<std::string, std::string> cases[] = {
        {dir.path().string(), "it is a folder, not a file"},
        {"/dev/null", "it is a device, not a file"},
        {pipe, "it is a named pipe, not a file"},
        {(dir.path() / "gone.xml").string(), "it does not exist"},
    };
    for (const auto& [path, reason] : cases) {
        try {
            XmlDocument::LoadFile(path, kProjectFileBound);
            ADD_FAILURE() << path;
        } catch (const XmlError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot open XML file \"" + path + "\": " + reason);
        }
    }
}

// A file larger than the bound the caller gives is refused before a byte is
// read, named with its size; one that tells no size (or grows) as it is
// read; for a document within its bound whose tree the memory cannot hold,
// the memory ran short, which is neither a bare allocation failure nor a
// file too large.
TEST(XmlReader, FilesBeyondTheirBoundOrTheMemoryAreRefused) {
    TempDir dir;
    constexpr TFileBound kSmall{100, "any small document"};
    const std::string huge = dir.Sparse("huge.xml", uint64_t{64} << 30, "<r>").string();
    const std::pair<std::string, std::string> cases[] = {
        {huge, "Cannot open XML file \"" + huge + "\": it is 64 GiB, larger than any small document (at most 100 bytes)"},
        {"/proc/self/maps",
         "Cannot read XML file \"/proc/self/maps\": it is larger than any small document (at most 100 bytes)"},
    };
    for (const auto& [path, message] : cases) {
        try {
            XmlDocument::LoadFile(path, kSmall);
            ADD_FAILURE() << path;
        } catch (const XmlError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }

    const std::string big = dir.Sparse("big.xml", 100 << 20, "<r>").string();
    const std::string answer = InChildWithLittleMemory(16 << 20, [&] {
        try {
            XmlDocument::LoadFile(big, kProjectFileBound);
            return std::string("read");
        } catch (const XmlError& e) {
            const std::string expected =
                "Cannot read XML file \"" + big +
                "\": the memory ran short while it was read (it is 100 MiB); close other programs and try again";
            return e.what() == expected ? std::string() : std::string(e.what());
        }
    });
    if (answer.rfind("skip:", 0) == 0) GTEST_SKIP() << answer;
    EXPECT_EQ(answer, "");
}

// A file larger than one read, and than the reader's big memory blocks:
// values across the pieces, errors with their line far down.
TEST(XmlReader, LargeFilesReadInPieces) {
    TempDir dir;
    std::string text = "<r>";
    for (int i = 0; i < 80000; ++i) text += "<e v=\"" + std::to_string(i) + std::string(20, 'x') + "\">t</e>\n";
    const std::string long_(300000, 'y');
    text += "<long a=\"" + long_ + "\"/></r>";
    auto doc = XmlDocument::LoadFile(dir.Write("big.xml", text).string(), kProjectFileBound);
    const std::vector<XmlNode> children = doc->DocumentElement().ChildNodes();
    ASSERT_EQ(children.size(), 80001u);
    EXPECT_EQ(*children[12345].Attribute("v"), "12345" + std::string(20, 'x'));
    EXPECT_EQ(*children[79999].Attribute("v"), "79999" + std::string(20, 'x'));
    EXPECT_EQ(*children.back().Attribute("a"), long_);
    text.insert(text.size() - 4, "<bad>");
    try {
        XmlDocument::LoadFile(dir.Write("bad.xml", text).string(), kProjectFileBound);
        FAIL();
    } catch (const XmlError& e) {
        EXPECT_NE(std::string(e.what()).find("line 80001, column "), std::string::npos) << e.what();
    }
}

// Ill-formed UTF-16 is refused where it stands, in either byte order and
// wherever it stands (the parser underneath would join a lone high
// surrogate with the unit after it). Columns count characters, the
// byte-order mark among them.
TEST(XmlReader, IllFormedUtf16IsRefusedWhereItStands) {
    const std::u16string high = u"\xD800", lastHigh = u"\xDBFF", low = u"\xDC00";
    const std::string highAlone = "ill-formed UTF-16: the high surrogate 0xD800 is not followed by a low surrogate";
    const std::string lowAlone = "ill-formed UTF-16: the low surrogate 0xDC00 follows no high surrogate";
    struct Case {
        std::u16string text;
        bool mark;
        std::string where;
    } cases[] = {
        {u"<r a=\"X" + high + u"Y\"/>", true, "line 1, column 9: " + highAlone},
        {u"<r>X" + lastHigh + u"<Y</r>", true,
         "line 1, column 6: ill-formed UTF-16: the high surrogate 0xDBFF is not followed by a low surrogate"},
        {u"<?xml version='1.0'?><r" + low + u"/>", false, "line 1, column 24: " + lowAlone},
        {u"<r>\r\n<!--" + high + high + u"-->\n</r>", true, "line 2, column 5: " + highAlone},
        {u"<?p " + low + high + u"?><r/>", true, "line 1, column 6: " + lowAlone},
        {u"<r>" + high + low + low + u"</r>", true, "line 1, column 6: " + lowAlone},
        {u"<r/>" + high, true, "line 1, column 6: ill-formed UTF-16: the file ends after the high surrogate 0xD800"},
        // The fault before it is the one reported.
        {u"<a></b>" + high, true, "mismatched tag"},
    };
    for (bool bigEndian : {false, true}) {
        for (const Case& c : cases) {
            const std::string error = ErrorOf(Utf16(c.text, c.mark, bigEndian));
            EXPECT_EQ(error.rfind("Cannot read XML file \"t.xml\" at line ", 0), 0u) << error;
            EXPECT_NE(error.find(c.where), std::string::npos) << c.where << "\n -> " << error;
        }
        // Half a code unit at the end.
        const std::string error = ErrorOf(Utf16(u"<r/>", true, bigEndian) + "\x20");
        EXPECT_NE(error.find("line 1, column 6: ill-formed UTF-16: the file ends inside a code unit"),
                  std::string::npos)
            << error;
    }
}

// A pair split by the end of a piece of the file is one character; a high
// surrogate that ends a piece without its low one is refused there.
TEST(XmlReader, Utf16SurrogatesAcrossPiecesOfTheFile) {
    TempDir dir;
    // Byte-order mark, "<r>", then the filler: the unit before "Y" ends the
    // first 64 KiB of the file.
    const std::u16string filler(32768 - 5, u'x');
    const std::string pair = Utf16(u"<r>" + filler + u"\xD83D\xDE00</r>", true, false);
    auto doc = XmlDocument::LoadFile(dir.Write("pair.xml", pair).string(), kProjectFileBound);
    EXPECT_EQ(doc->DocumentElement().FirstChild().NodeValue(), std::string(filler.size(), 'x') + "\xF0\x9F\x98\x80");
    const std::u16string lone = u"<r>" + filler + u"x\xD800" + u"Y</r>";
    try {
        XmlDocument::LoadFile(dir.Write("lone.xml", Utf16(lone, true, true)).string(), kProjectFileBound);
        FAIL();
    } catch (const XmlError& e) {
        EXPECT_NE(std::string(e.what()).find("line 1, column 32769: ill-formed UTF-16"), std::string::npos)
            << e.what();
    }
}

// Declarations that are never read (an external DTD, parameter entities)
// would leave references undeclared and defaults missing: such a document
// is refused, not read in part.
TEST(XmlReader, DocumentsThatNeedDeclarationsNotReadAreRefused) {
    const std::string external = "declarations in an external DTD are not read";
    const std::string parameter = "declarations through a parameter entity are not read";
    struct Case {
        std::string text;
        std::string where;
    } cases[] = {
        {"<!DOCTYPE r SYSTEM \"r.dtd\">\n<r a=\"Save &foo; now\"/>", "line 1, column 20: " + external},
        {"<!DOCTYPE r PUBLIC \"-//Q//r\" \"r.dtd\"><r/>", external},
        {"<!DOCTYPE r [\n<!ENTITY % p \"<!ENTITY e 'x'>\">\n%p;\n]><r>&e;</r>", "line 3, column 1: " + parameter},
        {"<!DOCTYPE r [<!ENTITY % p SYSTEM \"p.ent\"> %p;]><r/>", parameter},
        // Standalone says no declaration outside matters; one through a
        // parameter entity still would.
        {"<?xml version=\"1.0\" standalone=\"yes\"?><!DOCTYPE r [<!ENTITY % p \"<!ATTLIST r a CDATA 'd'>\">\n"
         "%p;]><r/>",
         "line 2, column 1: " + parameter},
        {"<?xml version=\"1.0\" standalone=\"yes\"?><!DOCTYPE r SYSTEM \"r.dtd\"><r a=\"&foo;\"/>",
         "reference to an undefined entity"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.text);
        EXPECT_EQ(error.rfind("Cannot read XML file \"t.xml\" at line ", 0), 0u) << error;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.text << "\n -> " << error;
    }
    // What is read needs nothing else.
    auto doc = Load("<?xml version=\"1.0\" standalone=\"yes\"?><!DOCTYPE r SYSTEM \"r.dtd\"><r a=\"v\"/>");
    EXPECT_EQ(*doc->DocumentElement().Attribute("a"), "v");
    doc = Load("<!DOCTYPE r [<!ENTITY % p \"unused\"><!ENTITY e \"x\">]><r a=\"&e;\"/>");
    EXPECT_EQ(*doc->DocumentElement().Attribute("a"), "x");
}

// Other names of the encodings read are read as those encodings; each
// refusal names its reason.
TEST(XmlReader, EncodingNamesAndWhatTheyRefuse) {
    struct Read {
        std::string text;
        std::string value;
    } reads[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF8\"?><r>\xF0\x9F\x98\x80</r>", "\xF0\x9F\x98\x80"},
        {"\xEF\xBB\xBF<?xml version='1.0' encoding='utf8'?><r>\xC3\xA9</r>", "\xC3\xA9"},
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>\xC3\xA9</r>", "\xC3\xA9"},
        {"<?xml version=\"1.0\" encoding=\"latin1\"?><r>\xE9</r>", "\xC3\xA9"},
        {"<?xml version='1.0' encoding='ascii'?><r>a</r>", "a"},
        {"<?xml version='1.0' encoding='CP1252'?><r>\x80</r>", "\xE2\x82\xAC"},
    };
    for (const Read& r : reads) {
        try {
            EXPECT_EQ(Load(r.text)->DocumentElement().FirstChild().NodeValue(), r.value) << r.text;
        } catch (const XmlError& e) {
            ADD_FAILURE() << r.text << " -> " << e.what();
        }
    }
    struct Refusal {
        std::string text;
        std::string where;
    } refusals[] = {
        {Utf16(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><r/>", true, false),
         "the file is in UTF-16LE, but its declaration names the encoding \"UTF-8\""},
        {Utf16(u"<?xml version=\"1.0\" encoding=\"latin1\"?><r/>", true, true),
         "the file is in UTF-16BE, but its declaration names the encoding \"latin1\""},
        {Utf16(u"<?xml version=\"1.0\" encoding=\"UTF-16BE\"?><r/>", false, false),
         "the file is in UTF-16LE, but its declaration names the encoding \"UTF-16BE\""},
        {"<?xml version=\"1.0\" encoding=\"UTF-16\"?><r/>",
         "the declaration names the encoding \"UTF-16\", but the file is not in UTF-16"},
        // UTF-8 by its mark, another encoding by its declaration: the text
        // would be read wrong.
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><r>\xC3\xA9</r>",
         "line 1, column 32: the file begins with the UTF-8 byte-order mark, but its declaration names the encoding "
         "\"iso-8859-1\""},
        {"\xEF\xBB\xBF<?xml version='1.0' encoding='windows-1252'?><r>\xC3\xA9</r>",
         "the file begins with the UTF-8 byte-order mark, but its declaration names the encoding \"windows-1252\""},
        {"\xEF\xBB\xBF<?xml version='1.0' encoding='ASCII'?><r/>",
         "the file begins with the UTF-8 byte-order mark, but its declaration names the encoding \"ASCII\""},
        {"\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-16'?><r/>",
         "the file begins with the UTF-8 byte-order mark, but its declaration names the encoding \"UTF-16\""},
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<r>\x81</r>",
         "line 2, column 4: the byte 0x81, which windows-1252 does not define"},
        {"<?xml version=\"1.0\" encoding=\"US-ASCII\"?><r>\xE9</r>", "the byte 0xE9, which is not US-ASCII"},
        {"<?xml version=\"1.0\" encoding=\"ASCII\"?><r>\xE9</r>", "the byte 0xE9, which is not US-ASCII"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF<r/>", "line 1, column 2: a second byte-order mark"},
        {Utf16(u"\xFEFF<r/>", true, true), "line 1, column 2: a second byte-order mark"},
        {"<?xml version=\"1.0\" encoding=\"EBCDIC\"?><r/>", "unsupported encoding \"EBCDIC\""},
        // Neither a byte-order mark nor a declaration: UTF-8, whatever zero
        // bytes suggest.
        {Utf16(u"<r/>", false, false), "line 1, column 2: a NUL character, which XML does not allow"},
        {Utf16(u"<r/>", false, true), "line 1, column 1: a NUL character, which XML does not allow"},
    };
    for (const Refusal& r : refusals) {
        const std::string error = ErrorOf(r.text);
        EXPECT_NE(error.find(r.where), std::string::npos) << r.where << "\n -> " << error;
    }
}

// A comment arrives whole with its line ends made LF, also when the
// parser hands it over in several pieces (a document not in UTF-8).
TEST(XmlReader, CommentsArriveWholeInEveryEncoding) {
    std::u16string body;
    for (int i = 0; i < 3000; ++i) body += i % 100 == 99 ? u"\r\n" : i % 7 == 0 ? u"\r" : u"\u00E9";
    std::string expected;
    for (char16_t c : body) expected += c == u'\r' ? "\n" : c == u'\n' ? "" : "\xC3\xA9";
    std::string latin1;
    for (char16_t c : body) latin1 += static_cast<char>(c);
    const std::string documents[] = {
        Utf16(u"<r><!--" + body + u"--></r>", true, false),
        Utf16(u"<!--" + body + u"--><r/>", true, true),
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><!--" + latin1 + "--></r>",
    };
    for (const std::string& text : documents) {
        auto doc = Load(text);
        XmlNode comment = doc->DocumentElement().FirstChild();
        if (!comment) comment = doc->ChildNodes()[0];
        EXPECT_EQ(comment.NodeName(), "#comment");
        EXPECT_EQ(comment.NodeValue(), expected);
    }
    // Comments of the DTD are no nodes; the one after it is.
    auto doc = Load("<!DOCTYPE r [<!-- in the DTD -->]><!--after--><r/>");
    EXPECT_EQ(doc->ChildNodes()[0].NodeValue(), "after");
}
