#include "XmlReader.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

#include <pugixml.hpp>

namespace {

// Comments, CDATA and processing instructions are kept; whitespace-only
// text is dropped; references are decoded and line ends become LF. Line
// ends inside attribute values are kept (as LF) rather than turned into
// blanks, so a value read back equals the value written.
// Fragment mode keeps text at the top level, so it can be refused below.
constexpr unsigned kParseOptions = pugi::parse_fragment | pugi::parse_pi | pugi::parse_comments | pugi::parse_cdata |
                                   pugi::parse_escapes | pugi::parse_eol;

pugi::xml_node AsNode(const void* p) {
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(const_cast<void*>(p)));
}

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string FromUtf16(const std::string& in, size_t start, bool bigEndian) {
    std::string out;
    out.reserve(in.size());
    auto unit = [&](size_t i) -> uint32_t {
        auto a = static_cast<unsigned char>(in[i]);
        auto b = static_cast<unsigned char>(in[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    size_t i = start;
    while (i + 1 < in.size()) {
        uint32_t u = unit(i);
        i += 2;
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < in.size()) {
            uint32_t lo = unit(i);
            if (lo >= 0xDC00 && lo <= 0xDFFF) {
                i += 2;
                u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
            }
        }
        AppendUtf8(out, u);
    }
    return out;
}

std::string FromUtf32(const std::string& in, size_t start, bool bigEndian) {
    std::string out;
    for (size_t i = start; i + 3 < in.size(); i += 4) {
        uint32_t b[4];
        for (int k = 0; k < 4; ++k) b[k] = static_cast<unsigned char>(in[i + k]);
        uint32_t cp = bigEndian ? (b[0] << 24 | b[1] << 16 | b[2] << 8 | b[3])
                                : (b[3] << 24 | b[2] << 16 | b[1] << 8 | b[0]);
        AppendUtf8(out, cp);
    }
    return out;
}

// Code points 0x80..0x9F of Windows-1252; the rest equals Latin-1.
constexpr uint16_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

std::string FromSingleByte(const std::string& in, bool cp1252) {
    std::string out;
    out.reserve(in.size());
    for (char ch : in) {
        auto c = static_cast<unsigned char>(ch);
        if (cp1252 && c >= 0x80 && c <= 0x9F)
            AppendUtf8(out, kCp1252High[c - 0x80]);
        else
            AppendUtf8(out, c);
    }
    return out;
}

std::string AsciiUpper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The encoding named by the XML declaration, upper-cased; empty when none.
std::string DeclaredEncoding(const std::string& text) {
    if (text.compare(0, 5, "<?xml") != 0) return {};
    size_t end = text.find("?>");
    if (end == std::string::npos) return {};
    std::string decl = text.substr(0, end);
    size_t p = decl.find("encoding");
    if (p == std::string::npos) return {};
    p += 8;
    while (p < decl.size() && (decl[p] == ' ' || decl[p] == '\t' || decl[p] == '\r' || decl[p] == '\n')) ++p;
    if (p >= decl.size() || decl[p] != '=') return {};
    ++p;
    while (p < decl.size() && (decl[p] == ' ' || decl[p] == '\t' || decl[p] == '\r' || decl[p] == '\n')) ++p;
    if (p >= decl.size() || (decl[p] != '"' && decl[p] != '\'')) return {};
    char q = decl[p++];
    size_t close = decl.find(q, p);
    if (close == std::string::npos) return {};
    return AsciiUpper(decl.substr(p, close - p));
}

// Offset of the first byte that is not part of a valid UTF-8 sequence, or npos.
size_t InvalidUtf8At(const std::string& s) {
    size_t i = 0, n = s.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len;
        uint32_t cp;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
        } else {
            return i;
        }
        if (i + len > n) return i;
        for (int k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return i;
            cp = cp << 6 | (cc & 0x3F);
        }
        if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return i;
        i += len;
    }
    return std::string::npos;
}

// Offset of the first character reference that names no Unicode character
// (zero, a surrogate, past U+10FFFF), or npos. The parser would turn such a
// reference into bytes that are not UTF-8, or cut the value short at a zero,
// and the design would not survive its next save.
size_t InvalidCharRefAt(const std::string& s) {
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        if (s[i] == '<') {
            // Comments, CDATA sections and processing instructions hold no references.
            const char* end = nullptr;
            if (s.compare(i, 4, "<!--") == 0) end = "-->";
            else if (s.compare(i, 9, "<![CDATA[") == 0) end = "]]>";
            else if (s.compare(i, 2, "<?") == 0) end = "?>";
            if (end) {
                size_t close = s.find(end, i + 2);
                if (close == std::string::npos) return std::string::npos;  // the parser reports it
                i = close + std::char_traits<char>::length(end);
                continue;
            }
            ++i;
            continue;
        }
        if (s[i] == '&' && i + 1 < n && s[i + 1] == '#') {
            size_t j = i + 2;
            const bool hex = j < n && s[j] == 'x';
            if (hex) ++j;
            uint64_t cp = 0;
            size_t digits = 0;
            for (; j < n; ++j, ++digits) {
                const char c = s[j];
                int v;
                if (c >= '0' && c <= '9') v = c - '0';
                else if (hex && c >= 'a' && c <= 'f') v = c - 'a' + 10;
                else if (hex && c >= 'A' && c <= 'F') v = c - 'A' + 10;
                else break;
                cp = cp * (hex ? 16 : 10) + static_cast<uint64_t>(v);
                if (cp > 0x10FFFF) return i;
            }
            if (digits > 0 && j < n && s[j] == ';' && (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF))) return i;
            i = j;
            continue;
        }
        ++i;
    }
    return std::string::npos;
}

// 1-based line and column (in characters) of a byte offset of UTF-8 text;
// CR LF, CR and LF each end a line.
void LineColumn(const std::string& text, size_t offset, int& line, int& column) {
    line = 1;
    column = 1;
    if (offset > text.size()) offset = text.size();
    for (size_t i = 0; i < offset; ++i) {
        char c = text[i];
        if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
            ++line;
            column = 1;
        } else if (c == '\r') {
            // the LF that follows ends the line
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++column;
        }
    }
}

[[noreturn]] void ThrowAt(const std::string& name, const std::string& text, size_t offset,
                          const std::string& what) {
    int line, column;
    LineColumn(text, offset, line, column);
    throw XmlError("Cannot read XML file \"" + name + "\" at line " + std::to_string(line) +
                   ", column " + std::to_string(column) + ": " + what);
}

// The file's bytes as UTF-8 without byte-order mark.
std::string ToUtf8(const std::string& bytes, const std::string& name) {
    auto b = [&](size_t i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0x100u; };
    if (b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) return bytes.substr(3);
    if (b(0) == 0xFF && b(1) == 0xFE && b(2) == 0 && b(3) == 0) return FromUtf32(bytes, 4, false);
    if (b(0) == 0 && b(1) == 0 && b(2) == 0xFE && b(3) == 0xFF) return FromUtf32(bytes, 4, true);
    if (b(0) == 0xFF && b(1) == 0xFE) return FromUtf16(bytes, 2, false);
    if (b(0) == 0xFE && b(1) == 0xFF) return FromUtf16(bytes, 2, true);
    // UTF-16 without mark, recognised by its "<?" in the declaration.
    if (b(0) == '<' && b(1) == 0 && b(2) == '?' && b(3) == 0) return FromUtf16(bytes, 0, false);
    if (b(0) == 0 && b(1) == '<' && b(2) == 0 && b(3) == '?') return FromUtf16(bytes, 0, true);

    std::string enc = DeclaredEncoding(bytes);
    if (enc.empty() || enc == "UTF-8" || enc == "UTF8" || enc == "US-ASCII" || enc == "ASCII")
        return bytes;
    if (enc == "ISO-8859-1" || enc == "LATIN1" || enc == "LATIN-1" || enc == "ISO8859-1" ||
        enc == "ISO_8859-1")
        return FromSingleByte(bytes, false);
    if (enc == "WINDOWS-1252" || enc == "CP1252") return FromSingleByte(bytes, true);
    ThrowAt(name, bytes, 0, "unsupported encoding \"" + enc + "\"");
}

}  // namespace

struct XmlDocument::Impl {
    // The text the document was parsed from in place (its values point into
    // it); declared first so it outlives the document.
    std::string text;
    pugi::xml_document doc;
};

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;

std::unique_ptr<XmlDocument> XmlDocument::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw XmlError("Cannot open XML file \"" + path + "\"");
    // One read of the whole file: copying it character by character costs more than parsing it.
    std::string bytes;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        in.read(bytes.data(), size);
        bytes.resize(static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) throw XmlError("Cannot read XML file \"" + path + "\"");
    return LoadString(bytes, path);
}

std::unique_ptr<XmlDocument> XmlDocument::LoadString(const std::string& bytes,
                                                     const std::string& nameForErrors) {
    std::string text = ToUtf8(bytes, nameForErrors);
    size_t bad = InvalidUtf8At(text);
    if (bad != std::string::npos) ThrowAt(nameForErrors, text, bad, "invalid UTF-8 character");
    bad = InvalidCharRefAt(text);
    if (bad != std::string::npos) ThrowAt(nameForErrors, text, bad, "character reference to no character");

    auto result = std::unique_ptr<XmlDocument>(new XmlDocument());
    // Parsed in place, so a large project is held once, not twice; errors
    // after this point make the text again from the caller's bytes.
    result->impl_->text = std::move(text);
    std::string& buf = result->impl_->text;
    const size_t size = buf.size();
    pugi::xml_parse_result r =
        result->impl_->doc.load_buffer_inplace(buf.data(), buf.size(), kParseOptions, pugi::encoding_utf8);
    if (!r) ThrowAt(nameForErrors, ToUtf8(bytes, nameForErrors), static_cast<size_t>(r.offset), r.description());

    // pugixml tolerates what a well-formed document may not hold at its top level.
    int elements = 0;
    for (pugi::xml_node n : result->impl_->doc.children()) {
        if (n.type() == pugi::node_element) {
            ++elements;
        } else if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
            ThrowAt(nameForErrors, ToUtf8(bytes, nameForErrors), static_cast<size_t>(n.offset_debug()),
                    "text outside the root element");
        }
        if (elements > 1)
            ThrowAt(nameForErrors, ToUtf8(bytes, nameForErrors), static_cast<size_t>(n.offset_debug() - 1),  // its "<"
                    "more than one root element");
    }
    if (elements == 0) ThrowAt(nameForErrors, ToUtf8(bytes, nameForErrors), size, "no root element");
    return result;
}

std::vector<XmlNode> XmlDocument::ChildNodes() const {
    std::vector<XmlNode> out;
    for (pugi::xml_node n : impl_->doc.children()) out.push_back(XmlNode(n.internal_object()));
    return out;
}

XmlNode XmlDocument::DocumentElement() const {
    return XmlNode(impl_->doc.document_element().internal_object());
}

std::string XmlNode::NodeName() const {
    if (!node_) return {};
    pugi::xml_node n = AsNode(node_);
    switch (n.type()) {
        case pugi::node_pcdata: return "#text";
        case pugi::node_cdata: return "#cdata-section";
        case pugi::node_comment: return "#comment";
        case pugi::node_document: return "#document";
        default: return n.name();
    }
}

std::string XmlNode::NodeValue() const {
    if (!node_) return {};
    pugi::xml_node n = AsNode(node_);
    if (n.type() == pugi::node_element || n.type() == pugi::node_document) return {};
    return n.value();
}

XmlNode XmlNode::FindNode(const std::string& name) const {
    if (!node_) return {};
    return XmlNode(AsNode(node_).child(name.c_str()).internal_object());
}

XmlNode XmlNode::FirstChild() const {
    if (!node_) return {};
    return XmlNode(AsNode(node_).first_child().internal_object());
}

std::vector<XmlNode> XmlNode::ChildNodes() const {
    std::vector<XmlNode> out;
    if (!node_) return out;
    for (pugi::xml_node n : AsNode(node_).children()) out.push_back(XmlNode(n.internal_object()));
    return out;
}

bool XmlNode::HasAttributes() const {
    return node_ && AsNode(node_).type() == pugi::node_element && AsNode(node_).first_attribute();
}

bool XmlNode::HasChildNodes() const { return node_ && AsNode(node_).first_child(); }

std::optional<std::string> XmlNode::Attribute(const std::string& name) const {
    if (!node_) return std::nullopt;
    pugi::xml_node n = AsNode(node_);
    if (n.type() != pugi::node_element) return std::nullopt;
    for (pugi::xml_attribute a : n.attributes())
        if (name == a.name()) return std::string(a.value());
    return std::nullopt;
}

std::string XmlNode::TextContent() const {
    if (!node_) return {};
    pugi::xml_node n = AsNode(node_);
    switch (n.type()) {
        case pugi::node_pcdata:
        case pugi::node_cdata:
        case pugi::node_comment:
        case pugi::node_pi: return n.value();
        default: break;
    }
    std::string out;
    for (pugi::xml_node d = n.first_child(); d;) {
        if (d.type() == pugi::node_pcdata || d.type() == pugi::node_cdata) out += d.value();
        if (d.first_child()) {
            d = d.first_child();
            continue;
        }
        while (d && d != n && !d.next_sibling()) d = d.parent();
        if (!d || d == n) break;
        d = d.next_sibling();
    }
    return out;
}

bool XmlNode::IsElement() const { return node_ && AsNode(node_).type() == pugi::node_element; }
