#include "XmlReader.h"

#include <expat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string_view>

#include "BigBlocks.h"
#include "FileBytes.h"
#include "StrUtils.h"
#include "XmlText.h"

// The tree: nodes in one array (index 0 is the document), linked by index,
// their names and values in one text. No node owns another, so neither
// building nor freeing a deep tree recurses.
struct XmlNode::Tree {
    enum Kind : uint8_t { kDocument, kElement, kText, kCdata, kComment, kPi };
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    // Offsets into the text are 32-bit, which keeps a node and an attribute
    // small; a document whose names and texts pass 4 GiB is refused.
    static constexpr size_t kMaxText = 0xFFFFFFFFu;
    struct Span {
        uint32_t offset = 0;
        uint32_t length = 0;
    };
    struct Node {
        Kind kind = kDocument;
        uint32_t parent = kNone, first = kNone, last = kNone, next = kNone;
        Span name, value;  // name: element name or PI target
        uint32_t firstAttribute = 0, attributes = 0;
    };
    struct Attr {
        Span name, value;
    };

    std::vector<Node, TBigBlockAllocator<Node>> nodes;
    std::vector<Attr, TBigBlockAllocator<Attr>> attrs;
    TBigString text;

    std::string_view View(const Span& s) const { return std::string_view(text).substr(s.offset, s.length); }
    Span Add(std::string_view s) {
        Span span{static_cast<uint32_t>(text.size()), static_cast<uint32_t>(s.size())};
        text.append(s);
        return span;
    }
    uint32_t Append(uint32_t parent, Kind kind) {
        const auto index = static_cast<uint32_t>(nodes.size());
        Node n;
        n.kind = kind;
        n.parent = parent;
        nodes.push_back(n);
        Node& p = nodes[parent];
        lastBefore = p.last;
        if (p.last == kNone)
            p.first = index;
        else
            nodes[p.last].next = index;
        p.last = index;
        return index;
    }
    // Takes back the last node appended, a leaf. Its parent's list is mended
    // from the sibling that Append noted, not by walking the list: the white
    // space between thousands of siblings is dropped between every two.
    void DropLast() {
        const auto index = static_cast<uint32_t>(nodes.size() - 1);
        Node& p = nodes[nodes[index].parent];
        p.last = lastBefore;
        if (lastBefore == kNone)
            p.first = kNone;
        else
            nodes[lastBefore].next = kNone;
        lastBefore = kNone;
        text.resize(nodes[index].value.offset);
        nodes.pop_back();
    }
    // Room for a document of this size, so that the arrays do not grow by
    // doubling (copying all they hold each time). Pages never used are never
    // touched and cost no memory.
    void Reserve(size_t bytes) {
        const size_t room = std::min(bytes, size_t{64} << 20);  // larger documents grow as they must
        text.reserve(room);
        nodes.reserve(room / 32 + 16);
        attrs.reserve(room / 16 + 16);
    }

private:
    uint32_t lastBefore = kNone;  // the parent's last child before the last Append
};

using Tree = XmlNode::Tree;

namespace {

// Bytes 0x80 to 0x9F of windows-1252; the other bytes equal ISO-8859-1.
// The five bytes it leaves undefined are refused.
constexpr int kCp1252High[32] = {0x20AC, -1,     0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, -1,     0x017D, -1,
                                 -1,     0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, -1,     0x017E, 0x0178};

bool Cp1252Defines(int byte) { return byte < 0x80 || byte > 0x9F || kCp1252High[byte - 0x80] >= 0; }

// The names of the encodings read: the parser's own, then the other names
// they go by; letter case does not count.
struct EncodingName {
    const char* name;
    const char* encoding;
};
constexpr EncodingName kEncodingNames[] = {
    {"UTF-8", "UTF-8"},
    {"UTF-16", "UTF-16"},
    {"UTF-16LE", "UTF-16"},
    {"UTF-16BE", "UTF-16"},
    {"ISO-8859-1", "ISO-8859-1"},
    {"US-ASCII", "US-ASCII"},
    {"UTF8", "UTF-8"},
    {"latin1", "ISO-8859-1"},
    {"l1", "ISO-8859-1"},
    {"ISO8859-1", "ISO-8859-1"},
    {"ISO_8859-1", "ISO-8859-1"},
    {"ISO-IR-100", "ISO-8859-1"},
    {"IBM819", "ISO-8859-1"},
    {"CP819", "ISO-8859-1"},
    {"csISOLatin1", "ISO-8859-1"},
    {"ASCII", "US-ASCII"},
    {"US", "US-ASCII"},
    {"ISO646-US", "US-ASCII"},
    {"ANSI_X3.4-1968", "US-ASCII"},
    {"ANSI_X3.4-1986", "US-ASCII"},
    {"IBM367", "US-ASCII"},
    {"CP367", "US-ASCII"},
    {"csASCII", "US-ASCII"},
    {"ISO-IR-6", "US-ASCII"},
    {"windows-1252", "windows-1252"},
    {"cp1252", "windows-1252"},
    {"x-cp1252", "windows-1252"},
    {"ms-ansi", "windows-1252"},
};

// The encoding a declared name stands for, or empty when it is none read.
std::string EncodingOf(const std::string& name) {
    for (const EncodingName& e : kEncodingNames)
        if (SameText(name, e.name)) return e.encoding;
    return {};
}

bool IsXmlBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// What the first bytes of a document say, found the way the parser finds
// it: a byte-order mark, else a zero byte among the first two for UTF-16;
// and the encoding its declaration names.
struct Start {
    enum Family : uint8_t { k8Bit, kUtf16Le, kUtf16Be };
    Family family = k8Bit;
    size_t bom = 0;            // bytes of the byte-order mark
    bool declaration = false;  // it begins with an XML declaration
    std::string declared;      // the declaration's encoding name, empty without one
    size_t declaredAt = 0;     // the characters before that name, the mark's among them
    size_t UnitSize() const { return family == k8Bit ? 1 : 2; }
};

Start ReadStart(std::string_view head) {
    Start s;
    auto at = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(head[i])); };
    if (head.size() >= 2) {
        if (at(0) == 0xFE && at(1) == 0xFF) {
            s.family = Start::kUtf16Be;
            s.bom = 2;
        } else if (at(0) == 0xFF && at(1) == 0xFE) {
            s.family = Start::kUtf16Le;
            s.bom = 2;
        } else if (at(0) == 0) {
            s.family = Start::kUtf16Be;
        } else if (at(1) == 0) {
            s.family = Start::kUtf16Le;
        } else if (head.size() >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) {
            s.bom = 3;
        }
    }
    // The declaration, as far as it is ASCII.
    std::string text;
    const size_t step = s.UnitSize();
    for (size_t i = s.bom; i + step <= head.size() && text.size() < 512; i += step) {
        const unsigned unit = step == 1                        ? at(i)
                              : s.family == Start::kUtf16Le ? at(i) | at(i + 1) << 8
                                                              : at(i) << 8 | at(i + 1);
        if (unit == 0 || unit >= 0x80) break;
        text += static_cast<char>(unit);
        if (unit == '>') break;
    }
    if (text.size() < 6 || text.compare(0, 5, "<?xml") != 0 || !IsXmlBlank(text[5])) return s;
    s.declaration = true;
    size_t i = text.find("encoding");
    if (i == std::string::npos) return s;
    i += 8;
    while (i < text.size() && IsXmlBlank(text[i])) ++i;
    if (i >= text.size() || text[i] != '=') return s;
    ++i;
    while (i < text.size() && IsXmlBlank(text[i])) ++i;
    if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) return s;
    const size_t end = text.find(text[i], i + 1);
    if (end != std::string::npos) {
        s.declared = text.substr(i + 1, end - i - 1);
        s.declaredAt = (s.bom > 0 ? 1 : 0) + i + 1;
    }
    return s;
}

// Ill-formed UTF-16 is refused before the parser sees it: the parser joins
// a high surrogate with whatever unit follows it. Lines and columns are
// counted as the parser counts them (characters, the byte-order mark
// among them; CR, LF and CR LF end a line).
class Utf16Check {
public:
    explicit Utf16Check(bool bigEndian) : big_(bigEndian) {}

    struct Fault {
        size_t good;  // bytes of the piece that lie before the fault
        unsigned long line, column;
        std::string reason;
    };

    // The next bytes of the document; the last call has final set.
    std::optional<Fault> Feed(const char* bytes, size_t size, bool final) {
        const size_t base = offset_;
        auto good = [&](size_t at) { return at > base ? at - base : 0; };
        for (size_t i = 0; i < size; ++i) {
            const auto byte = static_cast<unsigned>(static_cast<unsigned char>(bytes[i]));
            if (odd_ < 0) {
                odd_ = static_cast<int>(byte);
                continue;
            }
            const unsigned unit = big_ ? static_cast<unsigned>(odd_) << 8 | byte : byte << 8 | static_cast<unsigned>(odd_);
            odd_ = -1;
            const size_t at = base + i - 1;  // where the unit starts
            const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
            if (high_) {
                if (!low) return Fault{good(highAt_), highLine_, highColumn_, HighAlone()};
                high_ = false;
                Count(0x10000);
                continue;
            }
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                high_ = true;
                highUnit_ = unit;
                highAt_ = at;
                highLine_ = line_;
                highColumn_ = column_;
                continue;
            }
            if (low) return Fault{good(at), line_, column_, "ill-formed UTF-16: the low surrogate " + Hex(unit) +
                                                              " follows no high surrogate"};
            Count(unit);
        }
        offset_ += size;
        if (final && high_)
            return Fault{good(highAt_), highLine_, highColumn_,
                         "ill-formed UTF-16: the file ends after the high surrogate " + Hex(highUnit_)};
        if (final && odd_ >= 0)
            return Fault{good(offset_ - 1), line_, column_, "ill-formed UTF-16: the file ends inside a code unit"};
        return std::nullopt;
    }

private:
    static std::string Hex(unsigned unit) {
        static const char digits[] = "0123456789ABCDEF";
        std::string s = "0x";
        for (int shift = 12; shift >= 0; shift -= 4) s += digits[(unit >> shift) & 0xF];
        return s;
    }
    std::string HighAlone() const {
        return "ill-formed UTF-16: the high surrogate " + Hex(highUnit_) + " is not followed by a low surrogate";
    }
    void Count(unsigned unit) {
        if (unit == '\r') {
            ++line_;
            column_ = 0;
        } else if (unit == '\n') {
            if (!afterCr_) {
                ++line_;
                column_ = 0;
            }
        } else {
            ++column_;
        }
        afterCr_ = unit == '\r';
    }

    bool big_;
    int odd_ = -1;  // the first byte of a unit cut by the end of a piece
    size_t offset_ = 0;
    bool high_ = false;  // a high surrogate waits for its low one
    unsigned highUnit_ = 0;
    size_t highAt_ = 0;
    unsigned long highLine_ = 0, highColumn_ = 0;
    unsigned long line_ = 1, column_ = 0;
    bool afterCr_ = false;
};

// Where the bytes of a document come from: fills up to size bytes and
// answers how many it gave, 0 at the end.
using Source = std::function<size_t(char* bytes, size_t size)>;

// The parser is given pieces of this size, and larger ones while a long
// token is unfinished: it scans such a token again from its start on every
// piece, so a piece four times what it waits on keeps a read linear (the
// scans again come to a quarter of the token), and past a mebibyte the rest
// of the document comes in one piece (its buffer grows once more, not
// again and again).
constexpr size_t kPiece = 1 << 16;
constexpr size_t kGrowth = 4;
constexpr size_t kLongToken = 1 << 20;
constexpr size_t kLargestPiece = size_t{1} << 30;

class Builder {
public:
    Builder(Tree& tree, const std::string& name) : tree_(tree), name_(name), parser_(XML_ParserCreate(nullptr)) {
        if (!parser_) throw std::bad_alloc();
        tree_.nodes.emplace_back();
        XML_SetUserData(parser_, this);
        XML_SetElementHandler(parser_, StartElement, End);
        XML_SetCharacterDataHandler(parser_, Characters);
        // Comments come through Markup (see there); the rest of the DTD too.
        XML_SetDefaultHandlerExpand(parser_, Markup);
        XML_SetProcessingInstructionHandler(parser_, Instruction);
        XML_SetCdataSectionHandler(parser_, StartCdata, EndCdata);
        XML_SetDoctypeDeclHandler(parser_, StartDoctype, EndDoctype);
        XML_SetXmlDeclHandler(parser_, Declaration);
        XML_SetSkippedEntityHandler(parser_, Skipped);
        XML_SetExternalEntityRefHandler(parser_, External);
        XML_SetNotStandaloneHandler(parser_, NotStandalone);
        XML_SetUnknownEncodingHandler(parser_, UnknownEncoding, this);
    }
    ~Builder() { XML_ParserFree(parser_); }
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;

    // expected: the size the document should have (pieces need not pass it).
    void Read(const Source& source, size_t expected) {
        // A small document gets a buffer of its size: a library of
        // thousands of small files would otherwise leave the heap strewn
        // with freed pieces, which every later allocation searches.
        size_t want = std::min(kPiece, expected + 1);
        size_t parsed = 0;
        bool first = true;
        std::optional<Utf16Check> utf16;
        for (;;) {
            char* bytes = static_cast<char*>(XML_GetBuffer(parser_, static_cast<int>(want)));
            if (!bytes) Throw();
            const size_t size = source(bytes, want);
            if (first) {
                first = false;
                Prepare(std::string_view(bytes, size));
                if (start_.family != Start::k8Bit) utf16.emplace(start_.family == Start::kUtf16Be);
            }
            const bool final = size == 0;
            std::optional<Utf16Check::Fault> fault;
            if (utf16) fault = utf16->Feed(bytes, size, final);
            const size_t sound = fault ? fault->good : size;
            // An earlier fault of the document is reported first.
            if (XML_ParseBuffer(parser_, static_cast<int>(sound), final && !fault) != XML_STATUS_OK) Throw();
            if (fault) ThrowAt(fault->line, fault->column, fault->reason);
            if (final) return;
            parsed += size;
            // The parser waits at the start of its unfinished token.
            const XML_Index waiting = XML_GetCurrentByteIndex(parser_);
            const size_t pending = waiting >= 0 && static_cast<size_t>(waiting) <= parsed
                                       ? parsed - static_cast<size_t>(waiting)
                                       : want;
            const size_t rest = expected > parsed ? expected - parsed + 1 : kPiece;
            const size_t grown = pending >= kLongToken ? rest : std::min(pending * kGrowth, rest);
            want = size < want ? kPiece : std::clamp(grown, kPiece, kLargestPiece);
        }
    }

private:
    Tree& tree_;
    const std::string& name_;
    XML_Parser parser_;
    uint32_t open_ = 0;             // the open element (0: the document)
    uint32_t text_ = Tree::kNone;   // the text node being filled
    bool textKept_ = false;         // it holds more than literal white space
    bool inCdata_ = false;
    bool inDtd_ = false;
    bool rootSeen_ = false;
    bool inComment_ = false;
    uint32_t comment_ = Tree::kNone;  // the comment node being filled
    std::string commentTail_;         // the last characters of its markup
    std::string abort_;             // our own reason for stopping the parser
    Start start_;
    std::string encoding_ = "UTF-8";  // of an 8-bit document, as the parser reads it
    std::string unknown_;           // an encoding name the parser did not know

    static Builder& Of(void* data) { return *static_cast<Builder*>(data); }

    // Before the first piece is parsed: other names of UTF-8 are given to
    // the parser as UTF-8 (the single-byte encodings it is given through
    // UnknownEncoding, which cannot carry characters beyond U+FFFF).
    void Prepare(std::string_view head) {
        start_ = ReadStart(head);
        // Without a byte-order mark or a declaration a file is UTF-8, which
        // a zero byte among the first two does not make UTF-16 (the parser
        // would guess so): in UTF-8 that byte is a NUL.
        if (start_.family != Start::k8Bit && start_.bom == 0 && !start_.declaration)
            ThrowAt(1, head[0] == 0 ? 0 : 1,
                    "a NUL character, which XML does not allow (without a byte-order mark or a declaration the "
                    "file is read as UTF-8)");
        if (start_.family != Start::k8Bit || start_.declared.empty()) return;
        encoding_ = EncodingOf(start_.declared);
        // The parser would follow the declaration and read UTF-8 text as
        // another encoding, without a word; which of the two is meant is a
        // guess, as for a UTF-16 file that names another encoding.
        if (start_.bom == 3 && !encoding_.empty() && encoding_ != "UTF-8")
            ThrowAt(1, start_.declaredAt,
                    "the file begins with the UTF-8 byte-order mark, but its declaration names the encoding \"" +
                        start_.declared + "\"");
        if (encoding_ == "UTF-8") XML_SetEncoding(parser_, "UTF-8");
    }

    void CloseText() {
        if (text_ == Tree::kNone) return;
        if (!textKept_) tree_.DropLast();
        text_ = Tree::kNone;
    }

    uint32_t Leaf(Tree::Kind kind) {
        CloseText();
        const uint32_t index = tree_.Append(open_, kind);
        tree_.nodes[index].value.offset = static_cast<uint32_t>(tree_.text.size());
        return index;
    }

    void Stop(const std::string& reason) {
        if (abort_.empty()) abort_ = reason;
        XML_StopParser(parser_, XML_FALSE);
    }

    // After text was added: past the limit the offsets just made may have
    // wrapped, so the document is refused before any is used.
    void CheckSize() {
        if (tree_.text.size() > Tree::kMaxText) Stop("the document's names and texts pass 4 GiB");
    }

    // Whether the event being reported came from a reference (character or
    // entity) rather than from literal text.
    bool FromReference() {
        if (XML_GetCurrentByteCount(parser_) == 0) return true;  // inside an entity's text
        int offset = 0, size = 0;
        const char* context = XML_GetInputContext(parser_, &offset, &size);
        if (!context || offset >= size) return true;
        const char c = context[offset];
        return c == '&' || (c == 0 && offset + 1 < size && context[offset + 1] == '&');
    }

    static void XMLCALL StartElement(void* data, const XML_Char* name, const XML_Char** atts) {
        Builder& b = Of(data);
        b.CloseText();
        b.rootSeen_ = true;
        Tree& t = b.tree_;
        const uint32_t index = t.Append(b.open_, Tree::kElement);
        Tree::Node& n = t.nodes[index];
        n.name = t.Add(name);
        n.firstAttribute = static_cast<uint32_t>(t.attrs.size());
        for (const XML_Char** a = atts; *a; a += 2) {
            Tree::Span attrName = t.Add(a[0]);
            t.attrs.push_back({attrName, t.Add(a[1])});
        }
        t.nodes[index].attributes = static_cast<uint32_t>(t.attrs.size()) - t.nodes[index].firstAttribute;
        b.open_ = index;
        b.CheckSize();
    }

    static void XMLCALL End(void* data, const XML_Char*) {
        Builder& b = Of(data);
        b.CloseText();
        b.open_ = b.tree_.nodes[b.open_].parent;
    }

    static void XMLCALL Characters(void* data, const XML_Char* s, int len) {
        Builder& b = Of(data);
        Tree& t = b.tree_;
        const std::string_view piece(s, static_cast<size_t>(len));
        if (b.inCdata_) {
            t.text.append(piece);
            t.nodes.back().value.length += static_cast<uint32_t>(piece.size());
            b.CheckSize();
            return;
        }
        if (b.text_ == Tree::kNone) {
            b.text_ = b.Leaf(Tree::kText);
            b.textKept_ = false;
        }
        if (!b.textKept_) {
            bool blank = true;
            for (char c : piece) blank = blank && IsXmlBlank(c);
            b.textKept_ = !blank || b.FromReference();
        }
        t.text.append(piece);
        t.nodes[b.text_].value.length += static_cast<uint32_t>(piece.size());
        b.CheckSize();
    }

    // A comment's markup, "<!--" to "-->", in one piece or (when the
    // document is not UTF-8) several; the DTD's comments are no nodes.
    void CommentPiece(std::string_view piece) {
        if (!inComment_) {
            piece.remove_prefix(4);
            inComment_ = true;
            commentTail_.clear();
            if (!inDtd_) comment_ = Leaf(Tree::kComment);
        }
        if (comment_ != Tree::kNone) {
            tree_.text.append(piece);
            tree_.nodes[comment_].value.length += static_cast<uint32_t>(piece.size());
            CheckSize();
        }
        // It ends at the first "-->", since "--" cannot stand inside.
        commentTail_.append(piece.substr(piece.size() > 3 ? piece.size() - 3 : 0));
        if (commentTail_.size() > 3) commentTail_.erase(0, commentTail_.size() - 3);
        if (commentTail_ != "-->") return;
        inComment_ = false;
        if (comment_ == Tree::kNone) return;
        // Without the "-->", and line ends made LF as the parser makes them.
        Tree::Span& value = tree_.nodes[comment_].value;
        value.length -= 3;
        char* text = tree_.text.data() + value.offset;
        // Most comments hold no CR: the copy starts at the first one.
        const void* cr = std::memchr(text, '\r', value.length);
        uint32_t out = cr ? static_cast<uint32_t>(static_cast<const char*>(cr) - text) : value.length;
        for (uint32_t in = out; in < value.length; ++in) {
            if (text[in] == '\r') {
                text[out++] = '\n';
                if (in + 1 < value.length && text[in + 1] == '\n') ++in;
            } else {
                text[out++] = text[in];
            }
        }
        value.length = out;
        tree_.text.resize(value.offset + out);
        comment_ = Tree::kNone;
    }

    static void XMLCALL Instruction(void* data, const XML_Char* target, const XML_Char* text) {
        Builder& b = Of(data);
        if (b.inDtd_) return;
        const uint32_t index = b.Leaf(Tree::kPi);
        b.tree_.nodes[index].name = b.tree_.Add(target);
        b.tree_.nodes[index].value = b.tree_.Add(text);
        b.CheckSize();
    }

    static void XMLCALL StartCdata(void* data) {
        Builder& b = Of(data);
        b.Leaf(Tree::kCdata);
        b.inCdata_ = true;
    }
    static void XMLCALL EndCdata(void* data) { Of(data).inCdata_ = false; }

    // XML 1.0 names its versions "1." and digits; the parser takes any name.
    static void XMLCALL Declaration(void* data, const XML_Char* version, const XML_Char*, int) {
        if (!version) return;
        const std::string_view v(version);
        bool valid = v.size() > 2 && v.substr(0, 2) == "1.";
        for (size_t i = 2; valid && i < v.size(); ++i) valid = v[i] >= '0' && v[i] <= '9';
        if (!valid) Of(data).Stop("unsupported XML version \"" + std::string(v) + "\"");
    }

    static void XMLCALL StartDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        Of(data).inDtd_ = true;
    }
    static void XMLCALL EndDoctype(void* data) { Of(data).inDtd_ = false; }

    static constexpr const char* kParameterEntity = "declarations through a parameter entity are not read";

    // What no other handler takes: comments (straight from the parser's
    // buffer, where its comment handler would copy each into a pool of its
    // own first) and the markup of the prolog. A parameter entity is never
    // expanded, so the declarations it may hold would be missing; the
    // parser reports the reference in a document that is not standalone
    // (NotStandalone), and here in one that is.
    static void XMLCALL Markup(void* data, const XML_Char* s, int len) {
        Builder& b = Of(data);
        const std::string_view piece(s, static_cast<size_t>(len));
        if (b.inComment_ || piece.substr(0, 4) == "<!--")
            b.CommentPiece(piece);
        else if (b.inDtd_ && len > 2 && s[0] == '%' && s[len - 1] == ';')
            b.Stop(kParameterEntity);
    }

    // A document whose meaning depends on declarations that are not read:
    // an external DTD, or a parameter entity.
    static int XMLCALL NotStandalone(void* data) {
        Builder& b = Of(data);
        if (b.abort_.empty())
            b.abort_ = b.UnitAt(XML_GetCurrentByteIndex(b.parser_)) == '%'
                           ? kParameterEntity
                           : "declarations in an external DTD are not read";
        return XML_STATUS_ERROR;
    }

    // A reference to an entity the document does not declare (possible
    // only beside a DTD that is not read).
    static void XMLCALL Skipped(void* data, const XML_Char* entity, int parameter) {
        Of(data).Stop(std::string("reference to the undefined entity \"") + (parameter ? "%" : "") + entity + "\"");
    }

    // Other files are never read for a document.
    static int XMLCALL External(XML_Parser parser, const XML_Char*, const XML_Char*, const XML_Char* systemId,
                                const XML_Char*) {
        Builder& b = Of(XML_GetUserData(parser));
        if (b.abort_.empty())
            b.abort_ = std::string("reference to the external entity \"") + (systemId ? systemId : "") +
                       "\", which is not read";
        return XML_STATUS_ERROR;
    }

    // The single-byte encodings the parser does not know by name. A UTF-16
    // document may not name one.
    static int XMLCALL UnknownEncoding(void* data, const XML_Char* name, XML_Encoding* info) {
        Builder& b = Of(data);
        b.unknown_ = name;
        const std::string encoding = EncodingOf(name);
        if (encoding.empty()) return XML_STATUS_ERROR;
        if (b.start_.family != Start::k8Bit) {
            b.abort_ = b.Mismatch(name);
            return XML_STATUS_ERROR;
        }
        b.encoding_ = encoding;
        for (int c = 0; c < 256; ++c) {
            if (encoding == "US-ASCII")
                info->map[c] = c < 0x80 ? c : -1;
            else if (encoding == "windows-1252")
                info->map[c] = c >= 0x80 && c <= 0x9F ? kCp1252High[c - 0x80] : c;
            else if (encoding == "ISO-8859-1")
                info->map[c] = c;
            else
                return XML_STATUS_ERROR;  // UTF-8 by another name in a file that says otherwise
        }
        info->data = nullptr;
        info->convert = nullptr;
        info->release = nullptr;
        return XML_STATUS_OK;
    }

    std::string Mismatch(const std::string& declared) const {
        if (start_.family == Start::k8Bit)
            return "the declaration names the encoding \"" + declared + "\", but the file is not in UTF-16";
        return std::string("the file is in ") + (start_.family == Start::kUtf16Le ? "UTF-16LE" : "UTF-16BE") +
               ", but its declaration names the encoding \"" + declared + "\"";
    }

    // The input from an absolute offset on, as far as the parser still
    // holds it; empty when it no longer does.
    std::string_view InputAt(XML_Index index) const {
        int offset = 0, size = 0;
        const char* context = XML_GetInputContext(parser_, &offset, &size);
        const XML_Index current = XML_GetCurrentByteIndex(parser_);
        if (!context || current < 0 || index < 0) return {};
        const XML_Index at = offset + (index - current);
        if (at < 0 || at >= size) return {};
        return std::string_view(context + at, static_cast<size_t>(size - at));
    }

    // The code unit at an absolute offset (a byte, or two in UTF-16); -1
    // when it is not at hand.
    int UnitAt(XML_Index index) const {
        const std::string_view in = InputAt(index);
        auto byte = [&](size_t i) { return static_cast<int>(static_cast<unsigned char>(in[i])); };
        switch (start_.family) {
        case Start::k8Bit: return in.empty() ? -1 : byte(0);
        case Start::kUtf16Le: return in.size() < 2 ? -1 : byte(0) | byte(1) << 8;
        case Start::kUtf16Be: return in.size() < 2 ? -1 : byte(0) << 8 | byte(1);
        }
        return -1;
    }

    static std::string HexByte(int byte) {
        static const char digits[] = "0123456789ABCDEF";
        return std::string("0x") + digits[byte >> 4] + digits[byte & 0xF];
    }

    // What stands at an invalid token: bytes that the document's encoding
    // does not define, a character XML forbids, a second byte-order mark, or
    // markup that is wrong.
    std::string InvalidToken(XML_Index at) const {
        static const std::string kInvalid = "not well-formed (invalid token)";
        static const std::string kNotAllowed = "character not allowed in XML";
        const bool afterMark = start_.bom > 0 && at == static_cast<XML_Index>(start_.bom);
        if (start_.family != Start::k8Bit) {
            const int unit = UnitAt(at);
            if (unit < 0) return kInvalid;
            if (!XmlAllowsCharacter(static_cast<uint32_t>(unit)) && (unit < 0xD800 || unit > 0xDFFF))
                return kNotAllowed;
            if (unit == 0xFEFF && afterMark) return "a second byte-order mark";
            uint32_t cp = static_cast<uint32_t>(unit);
            const int low = UnitAt(at + 2);
            if (unit >= 0xD800 && unit <= 0xDBFF && low >= 0xDC00 && low <= 0xDFFF)
                cp = 0x10000 + ((cp - 0xD800) << 10) + static_cast<uint32_t>(low - 0xDC00);
            return InvalidCharacter(at, cp, kInvalid);
        }
        const std::string_view in = InputAt(at);
        if (in.empty()) return kInvalid;
        const int c = static_cast<unsigned char>(in[0]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return kNotAllowed;
        if (c < 0x80 || encoding_ == "ISO-8859-1") return kInvalid;
        if (encoding_ == "windows-1252") {
            if (!Cp1252Defines(c)) return "the byte " + HexByte(c) + ", which windows-1252 does not define";
            return InvalidCharacter(at, static_cast<uint32_t>(c <= 0x9F ? kCp1252High[c - 0x80] : c), kInvalid);
        }
        if (encoding_ == "US-ASCII") return "the byte " + HexByte(c) + ", which is not US-ASCII";
        size_t length = 0;
        const uint32_t cp = DecodeUtf8(in, 0, length);
        if (length == 0) return "invalid UTF-8 character";
        if (!XmlAllowsCharacter(cp)) return kNotAllowed;
        return cp == 0xFEFF && afterMark ? "a second byte-order mark" : InvalidCharacter(at, cp, kInvalid);
    }

    // A character beyond ASCII that the parser refused where a name goes on
    // (not right after an attribute's closing quote, where a blank is
    // missing): allowed there by the fifth edition of XML 1.0 only.
    std::string InvalidCharacter(XML_Index at, uint32_t cp, const std::string& otherwise) const {
        const int before = UnitAt(at - static_cast<XML_Index>(start_.UnitSize()));
        if (cp < 0x80 || !FifthEditionNameCharacter(cp) || before == '"' || before == '\'') return otherwise;
        char buf[32];
        std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
        return std::string("a name holds the character ") + buf +
               ", which only the fifth edition of XML 1.0 allows in names";
    }

    std::string Reason() const {
        if (!abort_.empty()) return abort_;
        switch (XML_GetErrorCode(parser_)) {
        case XML_ERROR_NO_ELEMENTS:
            // Also what the parser says when the input ends inside the root.
            return rootSeen_ ? "the file ends before the root element is closed" : "no root element";
        case XML_ERROR_JUNK_AFTER_DOC_ELEMENT: {
            const XML_Index at = XML_GetCurrentByteIndex(parser_);
            const int c = UnitAt(at);
            if (c == '<' && UnitAt(at + static_cast<XML_Index>(start_.UnitSize())) == '?')
                return "XML declaration not at the start of the file";
            if (c == '<') return "more than one root element";
            if (c >= 0) return "text outside the root element";
            return "text or markup after the root element";
        }
        case XML_ERROR_INVALID_TOKEN: return InvalidToken(XML_GetCurrentByteIndex(parser_));
        case XML_ERROR_BAD_CHAR_REF: return "character reference to no character allowed in XML";
        case XML_ERROR_UNKNOWN_ENCODING: return "unsupported encoding \"" + unknown_ + "\"";
        case XML_ERROR_INCORRECT_ENCODING: return Mismatch(start_.declared);
        case XML_ERROR_UNDEFINED_ENTITY: return "reference to an undefined entity";
        case XML_ERROR_DUPLICATE_ATTRIBUTE: return "duplicate attribute";
        case XML_ERROR_TAG_MISMATCH: return "mismatched tag";
        case XML_ERROR_MISPLACED_XML_PI: return "XML declaration not at the start of the file";
        default: return XML_ErrorString(XML_GetErrorCode(parser_));
        }
    }

    [[noreturn]] void ThrowAt(unsigned long line, unsigned long column, const std::string& reason) const {
        throw XmlError("Cannot read XML file \"" + name_ + "\" at line " + std::to_string(line) + ", column " +
                       std::to_string(column + 1) + ": " + reason);
    }

    [[noreturn]] void Throw() const {
        // Said of the file as a whole by the one who knows its size.
        if (XML_GetErrorCode(parser_) == XML_ERROR_NO_MEMORY) throw std::bad_alloc();
        ThrowAt(XML_GetCurrentLineNumber(parser_), XML_GetCurrentColumnNumber(parser_), Reason());
    }
};

}  // namespace

XmlDocument::XmlDocument() : tree_(std::make_unique<Tree>()) {}
XmlDocument::~XmlDocument() = default;

std::unique_ptr<XmlDocument> XmlDocument::LoadFile(const std::string& path, const TFileBound& bound) {
    TBoundedFile file;
    std::string reason;
    if (!file.Open(path, bound, reason)) throw XmlError("Cannot open XML file \"" + path + "\": " + reason);
    std::unique_ptr<XmlDocument> document;
    const bool held = WithinMemory([&] {
        document = std::unique_ptr<XmlDocument>(new XmlDocument());
        document->tree_->Reserve(static_cast<size_t>(file.Size()));
        Builder builder(*document->tree_, path);
        builder.Read([&](char* bytes, size_t size) {
            size_t got = 0;
            if (!file.Read(bytes, size, got, reason)) throw XmlError("Cannot read XML file \"" + path + "\": " + reason);
            return got;
        }, static_cast<size_t>(file.Size()));
    });
    if (!held) {
        document.reset();  // the memory it held is what the message needs
        throw XmlError("Cannot read XML file \"" + path + "\": " + NoMemoryReason(file.Size()));
    }
    return document;
}

std::unique_ptr<XmlDocument> XmlDocument::LoadString(const std::string& bytes, const std::string& nameForErrors) {
    auto document = std::unique_ptr<XmlDocument>(new XmlDocument());
    document->tree_->Reserve(bytes.size());
    Builder builder(*document->tree_, nameForErrors);
    size_t at = 0;
    builder.Read([&](char* out, size_t size) {
        const size_t n = std::min(size, bytes.size() - at);
        std::memcpy(out, bytes.data() + at, n);
        at += n;
        return n;
    }, bytes.size());
    return document;
}

std::vector<XmlNode> XmlDocument::ChildNodes() const {
    std::vector<XmlNode> out;
    for (uint32_t i = tree_->nodes[0].first; i != Tree::kNone; i = tree_->nodes[i].next)
        out.push_back(XmlNode(tree_.get(), i));
    return out;
}

XmlNode XmlDocument::DocumentElement() const {
    for (uint32_t i = tree_->nodes[0].first; i != Tree::kNone; i = tree_->nodes[i].next)
        if (tree_->nodes[i].kind == Tree::kElement) return XmlNode(tree_.get(), i);
    return {};
}

std::string XmlNode::NodeName() const {
    if (!doc_) return {};
    const Tree::Node& n = doc_->nodes[index_];
    switch (n.kind) {
    case Tree::kText: return "#text";
    case Tree::kCdata: return "#cdata-section";
    case Tree::kComment: return "#comment";
    case Tree::kDocument: return "#document";
    default: return std::string(doc_->View(n.name));
    }
}

std::string XmlNode::NodeValue() const {
    if (!doc_) return {};
    const Tree::Node& n = doc_->nodes[index_];
    if (n.kind == Tree::kElement || n.kind == Tree::kDocument) return {};
    return std::string(doc_->View(n.value));
}

XmlNode XmlNode::FindNode(const std::string& name) const {
    if (!doc_) return {};
    for (uint32_t i = doc_->nodes[index_].first; i != Tree::kNone; i = doc_->nodes[i].next) {
        const Tree::Node& c = doc_->nodes[i];
        if (c.kind == Tree::kElement && doc_->View(c.name) == name) return XmlNode(doc_, i);
    }
    return {};
}

XmlNode XmlNode::FirstChild() const {
    if (!doc_) return {};
    const uint32_t first = doc_->nodes[index_].first;
    return first == Tree::kNone ? XmlNode() : XmlNode(doc_, first);
}

std::vector<XmlNode> XmlNode::ChildNodes() const {
    std::vector<XmlNode> out;
    if (!doc_) return out;
    for (uint32_t i = doc_->nodes[index_].first; i != Tree::kNone; i = doc_->nodes[i].next)
        out.push_back(XmlNode(doc_, i));
    return out;
}

bool XmlNode::HasAttributes() const { return doc_ && doc_->nodes[index_].attributes > 0; }

bool XmlNode::HasChildNodes() const { return doc_ && doc_->nodes[index_].first != Tree::kNone; }

std::optional<std::string> XmlNode::Attribute(const std::string& name) const {
    if (!doc_) return std::nullopt;
    const Tree::Node& n = doc_->nodes[index_];
    for (uint32_t a = n.firstAttribute; a < n.firstAttribute + n.attributes; ++a)
        if (doc_->View(doc_->attrs[a].name) == name) return std::string(doc_->View(doc_->attrs[a].value));
    return std::nullopt;
}

std::string XmlNode::TextContent() const {
    if (!doc_) return {};
    const Tree::Node& self = doc_->nodes[index_];
    if (self.kind != Tree::kElement && self.kind != Tree::kDocument) return std::string(doc_->View(self.value));
    std::string out;
    // Depth first through the links; the walk ends when it climbs back here.
    uint32_t i = self.first;
    while (i != Tree::kNone) {
        const Tree::Node& n = doc_->nodes[i];
        if (n.kind == Tree::kText || n.kind == Tree::kCdata) out += doc_->View(n.value);
        if (n.first != Tree::kNone) {
            i = n.first;
            continue;
        }
        while (i != index_ && doc_->nodes[i].next == Tree::kNone) i = doc_->nodes[i].parent;
        if (i == index_) break;
        i = doc_->nodes[i].next;
    }
    return out;
}

bool XmlNode::IsElement() const { return doc_ && doc_->nodes[index_].kind == Tree::kElement; }
