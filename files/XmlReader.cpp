#include "XmlReader.h"

#include <expat.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "StrUtils.h"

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

    std::vector<Node> nodes;
    std::vector<Attr> attrs;
    std::string text;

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

int XMLCALL UnknownEncoding(void*, const XML_Char* name, XML_Encoding* info) {
    if (!SameText(name, "windows-1252") && !SameText(name, "cp1252") && !SameText(name, "x-cp1252"))
        return XML_STATUS_ERROR;
    for (int b = 0; b < 256; ++b) info->map[b] = b >= 0x80 && b <= 0x9F ? kCp1252High[b - 0x80] : b;
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

bool IsXmlBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

class Builder {
public:
    Builder(Tree& tree, const std::string& name) : tree_(tree), name_(name), parser_(XML_ParserCreate(nullptr)) {
        if (!parser_) throw std::bad_alloc();
        tree_.nodes.emplace_back();
        XML_SetUserData(parser_, this);
        XML_SetElementHandler(parser_, Start, End);
        XML_SetCharacterDataHandler(parser_, Characters);
        XML_SetCommentHandler(parser_, Comment);
        XML_SetProcessingInstructionHandler(parser_, Instruction);
        XML_SetCdataSectionHandler(parser_, StartCdata, EndCdata);
        XML_SetDoctypeDeclHandler(parser_, StartDoctype, EndDoctype);
        XML_SetXmlDeclHandler(parser_, Declaration);
        XML_SetSkippedEntityHandler(parser_, Skipped);
        XML_SetExternalEntityRefHandler(parser_, External);
        XML_SetUnknownEncodingHandler(parser_, UnknownEncoding, nullptr);
    }
    ~Builder() { XML_ParserFree(parser_); }
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;

    // One piece of the input; the last one with final set. bytes stays
    // readable until the next call (for the wording of some errors).
    void Parse(const char* bytes, size_t size, bool final) {
        previous_ = current_;
        current_ = {bytes, size, consumed_};
        consumed_ += size;
        if (XML_Parse(parser_, bytes, static_cast<int>(size), final) != XML_STATUS_OK) Throw();
    }

private:
    struct Piece {
        const char* bytes = nullptr;
        size_t size = 0;
        size_t start = 0;
    };

    Tree& tree_;
    const std::string& name_;
    XML_Parser parser_;
    uint32_t open_ = 0;             // the open element (0: the document)
    uint32_t text_ = Tree::kNone;   // the text node being filled
    bool textKept_ = false;         // it holds more than literal white space
    bool inCdata_ = false;
    bool inDtd_ = false;
    bool rootSeen_ = false;
    std::string abort_;             // our own reason for stopping the parser
    Piece current_, previous_;
    size_t consumed_ = 0;

    static Builder& Of(void* data) { return *static_cast<Builder*>(data); }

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

    static void XMLCALL Start(void* data, const XML_Char* name, const XML_Char** atts) {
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

    static void XMLCALL Comment(void* data, const XML_Char* text) {
        Builder& b = Of(data);
        if (b.inDtd_) return;
        const uint32_t index = b.Leaf(Tree::kComment);
        b.tree_.nodes[index].value = b.tree_.Add(text);
        b.CheckSize();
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

    // The input byte at an absolute offset, when it is still at hand.
    int ByteAt(XML_Index index) const {
        for (const Piece& p : {current_, previous_})
            if (p.bytes && index >= 0 && static_cast<size_t>(index) >= p.start &&
                static_cast<size_t>(index) < p.start + p.size)
                return static_cast<unsigned char>(p.bytes[static_cast<size_t>(index) - p.start]);
        return -1;
    }

    // What stands at an invalid token: bytes that are no UTF-8, a character
    // XML forbids, or markup that is wrong.
    std::string InvalidToken(XML_Index at) const {
        const int c = ByteAt(at);
        if (c < 0) return "not well-formed (invalid token)";
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return "character not allowed in XML";
        if (c < 0x80) return "not well-formed (invalid token)";
        int length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        uint32_t cp = static_cast<uint32_t>(c) & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
        for (int k = 1; k < length; ++k) {
            const int next = ByteAt(at + k);
            if (next < 0 || (next & 0xC0) != 0x80) return "invalid UTF-8 character";
            cp = cp << 6 | (static_cast<uint32_t>(next) & 0x3F);
        }
        if (length == 0 || (length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return "invalid UTF-8 character";
        return "character not allowed in XML";
    }

    std::string Reason() const {
        if (!abort_.empty()) return abort_;
        switch (XML_GetErrorCode(parser_)) {
        case XML_ERROR_NO_ELEMENTS:
            // Also what the parser says when the input ends inside the root.
            return rootSeen_ ? "the file ends before the root element is closed" : "no root element";
        case XML_ERROR_JUNK_AFTER_DOC_ELEMENT: {
            const XML_Index at = XML_GetCurrentByteIndex(parser_);
            const int c = ByteAt(at);
            if (c == '<' && ByteAt(at + 1) == '?') return "XML declaration not at the start of the file";
            if (c == '<') return "more than one root element";
            if (c >= 0) return "text outside the root element";
            return "text or markup after the root element";
        }
        case XML_ERROR_INVALID_TOKEN: return InvalidToken(XML_GetCurrentByteIndex(parser_));
        case XML_ERROR_BAD_CHAR_REF: return "character reference to no character allowed in XML";
        case XML_ERROR_UNKNOWN_ENCODING:
        case XML_ERROR_INCORRECT_ENCODING: return "unsupported encoding";
        case XML_ERROR_UNDEFINED_ENTITY: return "reference to an undefined entity";
        case XML_ERROR_DUPLICATE_ATTRIBUTE: return "duplicate attribute";
        case XML_ERROR_TAG_MISMATCH: return "mismatched tag";
        case XML_ERROR_MISPLACED_XML_PI: return "XML declaration not at the start of the file";
        default: return XML_ErrorString(XML_GetErrorCode(parser_));
        }
    }

    [[noreturn]] void Throw() const {
        throw XmlError("Cannot read XML file \"" + name_ + "\" at line " +
                       std::to_string(XML_GetCurrentLineNumber(parser_)) + ", column " +
                       std::to_string(XML_GetCurrentColumnNumber(parser_) + 1) + ": " + Reason());
    }
};

constexpr size_t kPiece = 1 << 16;

}  // namespace

XmlDocument::XmlDocument() : tree_(std::make_unique<Tree>()) {}
XmlDocument::~XmlDocument() = default;

std::unique_ptr<XmlDocument> XmlDocument::LoadFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw XmlError("Cannot open XML file \"" + path + "\": " + std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw XmlError("Cannot open XML file \"" + path + "\": " + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) throw XmlError("Cannot open XML file \"" + path + "\": it is not a regular file");

    auto document = std::unique_ptr<XmlDocument>(new XmlDocument());
    document->tree_->Reserve(static_cast<size_t>(st.st_size));
    Builder builder(*document->tree_, path);
    // Two buffers in turn: an error may need a byte of the piece before.
    std::string buffers[2] = {std::string(kPiece, '\0'), std::string(kPiece, '\0')};
    for (int turn = 0;; turn ^= 1) {
        ssize_t n;
        do n = ::read(fd, buffers[turn].data(), kPiece);
        while (n < 0 && errno == EINTR);
        if (n < 0) throw XmlError("Cannot read XML file \"" + path + "\": " + std::strerror(errno));
        builder.Parse(buffers[turn].data(), static_cast<size_t>(n), n == 0);
        if (n == 0) break;
    }
    return document;
}

std::unique_ptr<XmlDocument> XmlDocument::LoadString(const std::string& bytes, const std::string& nameForErrors) {
    auto document = std::unique_ptr<XmlDocument>(new XmlDocument());
    document->tree_->Reserve(bytes.size());
    Builder builder(*document->tree_, nameForErrors);
    size_t at = 0;
    do {
        const size_t n = std::min(kPiece * 16, bytes.size() - at);
        builder.Parse(bytes.data() + at, n, at + n == bytes.size());
        at += n;
    } while (at < bytes.size());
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
