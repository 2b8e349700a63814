// The XML document reader: a file loaded into a tree of nodes by a
// conforming XML 1.0 parser (expat). Names compare case-sensitively;
// whitespace-only text between elements is not kept (text holding a
// character reference is); comments, CDATA sections, processing
// instructions and other text are child nodes ("#comment",
// "#cdata-section", "#text"). References are decoded, internal entities of
// the document's DTD expanded, line ends and attribute values normalised
// as XML says; external entities are never read. UTF-8, UTF-16,
// ISO-8859-1, US-ASCII and windows-1252 are read (a byte-order mark and a
// declaration that name two of them are refused); every value arrives as
// UTF-8.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "FileBytes.h"

// A file that cannot be opened or is not well-formed; the text names the
// file, and the line and column of the first fault.
class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class XmlDocument;

// A light handle to a node of a loaded document; null when empty. Valid
// while its document lives.
class XmlNode {
public:
    XmlNode() = default;
    bool IsNull() const { return doc_ == nullptr; }
    explicit operator bool() const { return doc_ != nullptr; }

    // Element name, or "#text", "#comment", "#cdata-section", or the target
    // of a processing instruction.
    std::string NodeName() const;
    // Text of text, comment, CDATA and processing-instruction nodes; empty for elements.
    std::string NodeValue() const;
    // First direct child element with this exact name.
    XmlNode FindNode(const std::string& name) const;
    XmlNode FirstChild() const;
    std::vector<XmlNode> ChildNodes() const;
    bool HasAttributes() const;
    bool HasChildNodes() const;
    // The attribute's value; nullopt when absent (empty when present and empty).
    std::optional<std::string> Attribute(const std::string& name) const;
    // The concatenated text content of the node (as a DOM's text content).
    std::string TextContent() const;
    bool IsElement() const;

    struct Tree;

private:
    friend class XmlDocument;
    XmlNode(const Tree* doc, uint32_t index) : doc_(doc), index_(index) {}
    const Tree* doc_ = nullptr;
    uint32_t index_ = 0;
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Throws XmlError; a file larger than bound is refused before it is
    // read, named with its size, and so is a document whose tree the
    // memory cannot hold.
    static std::unique_ptr<XmlDocument> LoadFile(const std::string& path, const TFileBound& bound);
    static std::unique_ptr<XmlDocument> LoadString(const std::string& text,
                                                   const std::string& nameForErrors);

    std::vector<XmlNode> ChildNodes() const;
    XmlNode DocumentElement() const;

private:
    std::unique_ptr<XmlNode::Tree> tree_;
};
