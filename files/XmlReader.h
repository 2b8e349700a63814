// The XML document reader: a file loaded into a tree of nodes. Names compare
// case-sensitively; whitespace-only text between elements is not kept;
// comments, CDATA sections, processing instructions and other text are child
// nodes ("#comment", "#cdata-section", "#text").
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A file that cannot be opened or is not well-formed; the text names the
// file, line and column.
class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class XmlDocument;

// A light handle to a node of a loaded document; null when empty.
class XmlNode {
public:
    XmlNode() = default;
    bool IsNull() const { return node_ == nullptr; }
    explicit operator bool() const { return node_ != nullptr; }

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

private:
    friend class XmlDocument;
    explicit XmlNode(const void* node) : node_(node) {}
    const void* node_ = nullptr;
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Throws XmlError.
    static std::unique_ptr<XmlDocument> LoadFile(const std::string& path);
    static std::unique_ptr<XmlDocument> LoadString(const std::string& text,
                                                   const std::string& nameForErrors);

    std::vector<XmlNode> ChildNodes() const;
    XmlNode DocumentElement() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
