#pragma once
// The platform's XML DOM service, reduced to what reading a sale file needs: load a file once,
// count the elements an absolute path selects, read the text of a child element.
//
// Paths are absolute chains of element names without predicates ("/satis/satirlar/satir").
// A name matches an element whose name is exactly that name, letter case included, and that
// belongs to no namespace. Both backends answer alike for the same file.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class XmlDocument {
 public:
  virtual ~XmlDocument() = default;
  // How many elements `path` selects (0 when none); nullopt when `path` is not a chain of names.
  virtual std::optional<int> Count(std::u16string_view path) const = 0;
  // The text of the first child element named `child` of the element number `index` (from 0)
  // that `path` selects: the text of that element and its descendants with white space trimmed
  // at both ends. nullopt when there is no such element or child, or a name is not a name.
  virtual std::optional<std::u16string> ChildText(std::u16string_view path, int index,
                                                  std::u16string_view child) const = 0;
  // The names of the child elements of no namespace of the element number `index` that `path`
  // selects, in document order; empty when there is no such element.
  virtual std::vector<std::u16string> ChildNames(std::u16string_view path, int index) const = 0;
};

struct XmlLoadResult {
  std::unique_ptr<XmlDocument> document;  // null when the file could not be loaded
  std::u16string error;                   // why not; for diagnostics only
};

class XmlDom {
 public:
  virtual ~XmlDom() = default;
  // Reads and parses the file at `path`. A document that declares a document type is refused,
  // so a file can neither pull in other files or network resources nor expand entities.
  virtual XmlLoadResult Load(const std::u16string& path) const = 0;
  // The same for a document already in memory.
  virtual XmlLoadResult Parse(std::string_view bytes) const = 0;
};

// Helpers both backends share, so that they refuse and select alike.
namespace xmldom {

// Files larger than this are not loaded: a sale file is a few kilobytes.
inline constexpr std::size_t kMaxFileBytes = 32u * 1024u * 1024u;

// True when the prolog of the raw document (any of the encodings an XML parser detects by its
// first bytes: UTF-8 and single-byte code pages, UTF-16 and UTF-32 in either byte order)
// contains a document type declaration.
bool DeclaresDocumentType(std::string_view bytes);

// An XML name (letters, digits, "_", "-", "." and the non-ASCII name characters; no ":").
bool IsName(std::u16string_view name);

// The names of an absolute path, or nullopt when it is not "/" followed by names joined by "/".
std::optional<std::vector<std::u16string_view>> SplitPath(std::u16string_view path);

// XML white space (space, tab, CR, LF) removed from both ends.
std::u16string_view TrimXmlSpace(std::u16string_view text);

}  // namespace xmldom
