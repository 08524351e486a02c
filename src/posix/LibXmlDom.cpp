#include "posix/LibXmlDom.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "common/Utf.h"

namespace {

struct DocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct CtxtFree {
  void operator()(xmlParserCtxt* ctxt) const { xmlFreeParserCtxt(ctxt); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;
using CtxtPtr = std::unique_ptr<xmlParserCtxt, CtxtFree>;

const char* Name(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

// An element of no namespace whose name is `name` (UTF-8).
bool IsElementNamed(const xmlNode* node, const std::string& name) {
  return node->type == XML_ELEMENT_NODE && node->ns == nullptr && name == Name(node);
}

// Text and CDATA of the node's descendants in document order; comments and processing
// instructions do not count. Iterative: the depth is the parser's to limit, not the stack's.
std::string DescendantText(const xmlNode* top) {
  std::string text;
  const xmlNode* node = top->children;
  while (node != nullptr) {
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
      if (node->content != nullptr) text += reinterpret_cast<const char*>(node->content);
    } else if (node->type == XML_ELEMENT_NODE && node->children != nullptr) {
      node = node->children;
      continue;
    }
    while (node != top && node->next == nullptr) node = node->parent;
    if (node == top) break;
    node = node->next;
  }
  return text;
}

class LibXmlDocument final : public XmlDocument {
 public:
  explicit LibXmlDocument(DocPtr doc) : doc_(std::move(doc)) {}

  std::optional<int> Count(std::u16string_view path) const override {
    const std::vector<const xmlNode*>* nodes = Select(path);
    if (nodes == nullptr) return std::nullopt;
    return static_cast<int>(std::min<std::size_t>(nodes->size(), INT_MAX));
  }

  std::optional<std::u16string> ChildText(std::u16string_view path, int index,
                                          std::u16string_view child) const override {
    const std::vector<const xmlNode*>* nodes = Select(path);
    if (nodes == nullptr || !xmldom::IsName(child) || index < 0 ||
        static_cast<std::size_t>(index) >= nodes->size()) {
      return std::nullopt;
    }
    const std::string name = Utf16ToUtf8(child);
    for (const xmlNode* c = (*nodes)[index]->children; c != nullptr; c = c->next) {
      if (IsElementNamed(c, name)) {
        return std::u16string(xmldom::TrimXmlSpace(Utf8ToUtf16(DescendantText(c))));
      }
    }
    return std::nullopt;
  }

  std::vector<std::u16string> ChildNames(std::u16string_view path, int index) const override {
    const std::vector<const xmlNode*>* nodes = Select(path);
    std::vector<std::u16string> names;
    if (nodes == nullptr || index < 0 || static_cast<std::size_t>(index) >= nodes->size()) return names;
    for (const xmlNode* c = (*nodes)[index]->children; c != nullptr; c = c->next) {
      if (c->type == XML_ELEMENT_NODE && c->ns == nullptr) names.push_back(Utf8ToUtf16(Name(c)));
    }
    return names;
  }

 private:
  // The elements `path` selects, in document order; null when it is not a path. The last
  // selection is kept: a reader asks for the fields of the same records one after another.
  const std::vector<const xmlNode*>* Select(std::u16string_view path) const {
    if (selected_ && cachedPath_ == path) return &cachedNodes_;
    const auto names = xmldom::SplitPath(path);
    if (!names) return nullptr;
    std::vector<const xmlNode*> nodes;
    const xmlNode* root = xmlDocGetRootElement(doc_.get());
    if (root != nullptr && IsElementNamed(root, Utf16ToUtf8((*names)[0]))) nodes.push_back(root);
    for (std::size_t level = 1; level < names->size() && !nodes.empty(); ++level) {
      const std::string name = Utf16ToUtf8((*names)[level]);
      std::vector<const xmlNode*> next;
      for (const xmlNode* parent : nodes) {
        for (const xmlNode* c = parent->children; c != nullptr; c = c->next) {
          if (IsElementNamed(c, name)) next.push_back(c);
        }
      }
      nodes = std::move(next);
    }
    cachedPath_.assign(path);
    cachedNodes_ = std::move(nodes);
    selected_ = true;
    return &cachedNodes_;
  }

  DocPtr doc_;
  mutable bool selected_ = false;
  mutable std::u16string cachedPath_;
  mutable std::vector<const xmlNode*> cachedNodes_;
};

// Stops the parse at a document type declaration, before its internal subset is read.
void RefuseDocumentType(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
  xmlStopParser(static_cast<xmlParserCtxtPtr>(ctx));
}

XmlLoadResult Failure(std::u16string error) { return {nullptr, std::move(error)}; }

std::u16string LastError(xmlParserCtxt* ctxt) {
  const xmlError* error = xmlCtxtGetLastError(ctxt);
  if (error == nullptr || error->message == nullptr) return u"not well-formed";
  std::string message = error->message;
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return Utf8ToUtf16(message);
}

}  // namespace

XmlLoadResult LibXmlDom::Load(const std::u16string& path) const {
  std::string native = Utf16ToUtf8(path);
  std::replace(native.begin(), native.end(), '\\', '/');
  std::ifstream file(native, std::ios::binary);
  if (!file) return Failure(u"cannot open the file");
  std::string bytes;
  char chunk[64 * 1024];
  while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
    bytes.append(chunk, static_cast<std::size_t>(file.gcount()));
    if (bytes.size() > xmldom::kMaxFileBytes) return Failure(u"file too large");
  }
  if (file.bad()) return Failure(u"cannot read the file");
  return Parse(bytes);
}

XmlLoadResult LibXmlDom::Parse(std::string_view bytes) const {
  if (bytes.size() > xmldom::kMaxFileBytes) return Failure(u"file too large");
  if (xmldom::DeclaresDocumentType(bytes)) return Failure(u"document type declarations are not accepted");
  CtxtPtr ctxt(xmlNewParserCtxt());
  if (!ctxt || ctxt->sax == nullptr) return Failure(u"out of memory");
  ctxt->sax->internalSubset = RefuseDocumentType;
  // No entity substitution, no DTD loading or validation, nothing from the network.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  DocPtr doc(xmlCtxtReadMemory(ctxt.get(), bytes.data(), static_cast<int>(bytes.size()), nullptr,
                               nullptr, options));
  if (ctxt->errNo == XML_ERR_USER_STOP || (doc && doc->intSubset != nullptr)) {
    return Failure(u"document type declarations are not accepted");
  }
  if (!doc || !ctxt->wellFormed) return Failure(LastError(ctxt.get()));
  return {std::make_unique<LibXmlDocument>(std::move(doc)), {}};
}
