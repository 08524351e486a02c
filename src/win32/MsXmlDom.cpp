#include "win32/MsXmlDom.h"

#include <windows.h>
#include <msxml2.h>
#include <oleauto.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "win32/LongPath.h"

namespace {

// MinGW's import libraries lack this one.
constexpr IID kIID_IXMLDOMDocument2 = {
    0x2933BF95, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) {
      Reset();
      p_ = std::exchange(other.p_, nullptr);
    }
    return *this;
  }
  ~ComPtr() { Reset(); }

  T* Get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // For out-parameters: releases what it held.
  T** Out() {
    Reset();
    return &p_;
  }
  void** OutVoid() { return reinterpret_cast<void**>(Out()); }

 private:
  void Reset() {
    if (p_ != nullptr) std::exchange(p_, nullptr)->Release();
  }
  T* p_ = nullptr;
};

class Bstr {
 public:
  Bstr() = default;
  explicit Bstr(std::u16string_view text)
      : b_(SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()))) {}
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  ~Bstr() { SysFreeString(b_); }

  BSTR Get() const { return b_; }
  BSTR* Out() {
    SysFreeString(b_);
    b_ = nullptr;
    return &b_;
  }
  std::u16string Text() const {
    return b_ ? std::u16string(reinterpret_cast<const char16_t*>(b_), SysStringLen(b_)) : std::u16string();
  }

 private:
  BSTR b_ = nullptr;
};

class Variant {
 public:
  Variant() { VariantInit(&v_); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  ~Variant() { VariantClear(&v_); }
  VARIANT& Get() { return v_; }

 private:
  VARIANT v_;
};

XmlLoadResult Failure(std::u16string error) { return {nullptr, std::move(error)}; }

std::u16string HresultText(const char16_t* what, HRESULT hr) {
  wchar_t code[16];
  wsprintfW(code, L"%08lX", static_cast<unsigned long>(hr));
  return std::u16string(what) + u" failed: 0x" + reinterpret_cast<const char16_t*>(code);
}

// Sets a property real Windows honours and Wine may refuse; its failure is not fatal.
void SetOptionalProperty(IXMLDOMDocument2* doc, const char16_t* name, VARIANT value) {
  Bstr property(name);
  doc->setProperty(property.Get(), value);
}

class MsXmlDocument final : public XmlDocument {
 public:
  explicit MsXmlDocument(ComPtr<IXMLDOMDocument2> doc) : doc_(std::move(doc)) {}

  std::optional<int> Count(std::u16string_view path) const override {
    IXMLDOMNodeList* nodes = Select(path);
    long length = 0;
    if (nodes == nullptr || FAILED(nodes->get_length(&length))) return std::nullopt;
    return static_cast<int>(length);
  }

  std::optional<std::u16string> ChildText(std::u16string_view path, int index,
                                          std::u16string_view child) const override {
    IXMLDOMNodeList* nodes = Select(path);
    if (nodes == nullptr || index < 0 || !xmldom::IsName(child)) return std::nullopt;
    ComPtr<IXMLDOMNode> node;
    if (nodes->get_item(index, node.Out()) != S_OK || !node) return std::nullopt;
    // An XPath name test without a prefix: the first child element of that name and no namespace.
    Bstr query(child);
    ComPtr<IXMLDOMNode> field;
    if (node->selectSingleNode(query.Get(), field.Out()) != S_OK || !field) return std::nullopt;
    Bstr text;
    if (FAILED(field->get_text(text.Out()))) return std::nullopt;
    return std::u16string(xmldom::TrimXmlSpace(text.Text()));
  }

  std::vector<std::u16string> ChildNames(std::u16string_view path, int index) const override {
    std::vector<std::u16string> names;
    IXMLDOMNodeList* nodes = Select(path);
    if (nodes == nullptr || index < 0) return names;
    ComPtr<IXMLDOMNode> node;
    if (nodes->get_item(index, node.Out()) != S_OK || !node) return names;
    ComPtr<IXMLDOMNodeList> children;
    if (node->get_childNodes(children.Out()) != S_OK || !children) return names;
    long length = 0;
    if (FAILED(children->get_length(&length))) return names;
    for (long i = 0; i < length; ++i) {
      ComPtr<IXMLDOMNode> child;
      DOMNodeType type = NODE_INVALID;
      if (children->get_item(i, child.Out()) != S_OK || !child || FAILED(child->get_nodeType(&type)) ||
          type != NODE_ELEMENT) {
        continue;
      }
      Bstr uri;
      Bstr name;
      if (FAILED(child->get_namespaceURI(uri.Out())) || !uri.Text().empty()) continue;
      if (SUCCEEDED(child->get_nodeName(name.Out()))) names.push_back(name.Text());
    }
    return names;
  }

 private:
  // The last selection is kept: a reader asks for the fields of the same records in turn.
  IXMLDOMNodeList* Select(std::u16string_view path) const {
    if (selection_ && cachedPath_ == path) return selection_.Get();
    selection_ = ComPtr<IXMLDOMNodeList>();
    cachedPath_.clear();
    if (!xmldom::SplitPath(path)) return nullptr;
    Bstr query(path);
    if (doc_->selectNodes(query.Get(), selection_.Out()) != S_OK || !selection_) return nullptr;
    cachedPath_.assign(path);
    return selection_.Get();
  }

  ComPtr<IXMLDOMDocument2> doc_;
  mutable ComPtr<IXMLDOMNodeList> selection_;
  mutable std::u16string cachedPath_;
};

struct HandleClose {
  void operator()(HANDLE h) const { CloseHandle(h); }
};
using FileHandle = std::unique_ptr<void, HandleClose>;

// The whole file; an error text when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::u16string& path, std::u16string& error) {
  // Shared with a writer: a sale file still being written reads as truncated and fails to parse.
  HANDLE raw = CreateFileW(ExtendedPath(path).c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (raw == INVALID_HANDLE_VALUE) {
    error = HresultText(u"CreateFileW", HRESULT_FROM_WIN32(GetLastError()));
    return std::nullopt;
  }
  FileHandle file(raw);
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(raw, &size)) {
    error = HresultText(u"GetFileSizeEx", HRESULT_FROM_WIN32(GetLastError()));
    return std::nullopt;
  }
  if (size.QuadPart > static_cast<LONGLONG>(xmldom::kMaxFileBytes)) {
    error = u"file too large";
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD got = 0;
    if (!ReadFile(raw, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &got, nullptr)) {
      error = HresultText(u"ReadFile", HRESULT_FROM_WIN32(GetLastError()));
      return std::nullopt;
    }
    if (got == 0) break;  // shrank while read
    done += got;
  }
  bytes.resize(done);
  return bytes;
}

}  // namespace

XmlLoadResult MsXmlDom::Load(const std::u16string& path) const {
  std::u16string error;
  std::optional<std::string> bytes = ReadWholeFile(path, error);
  if (!bytes) return Failure(std::move(error));
  return Parse(*bytes);
}

XmlLoadResult MsXmlDom::Parse(std::string_view bytes) const {
  if (bytes.size() > xmldom::kMaxFileBytes) return Failure(u"file too large");
  // Wine ignores ProhibitDTD: a document type declaration is refused before MSXML sees it.
  if (xmldom::DeclaresDocumentType(bytes)) return Failure(u"document type declarations are not accepted");

  ComPtr<IXMLDOMDocument2> doc;
  HRESULT hr = E_FAIL;
  for (const std::wstring& progId : progIds_) {
    CLSID clsid{};
    hr = CLSIDFromProgID(progId.c_str(), &clsid);
    if (FAILED(hr)) continue;  // not installed: the next one
    hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, kIID_IXMLDOMDocument2, doc.OutVoid());
    if (SUCCEEDED(hr) && doc) {
      inUse_ = progId;
      break;
    }
  }
  if (!doc) return Failure(HresultText(u"CoCreateInstance", hr));

  if (FAILED(hr = doc->put_async(VARIANT_FALSE))) return Failure(HresultText(u"async", hr));
  if (FAILED(hr = doc->put_validateOnParse(VARIANT_FALSE))) return Failure(HresultText(u"validateOnParse", hr));
  if (FAILED(hr = doc->put_resolveExternals(VARIANT_FALSE))) return Failure(HresultText(u"resolveExternals", hr));
  if (FAILED(hr = doc->put_preserveWhiteSpace(VARIANT_FALSE))) return Failure(HresultText(u"preserveWhiteSpace", hr));
  {
    VARIANT on{};
    on.vt = VT_BOOL;
    on.boolVal = VARIANT_TRUE;
    SetOptionalProperty(doc.Get(), u"ProhibitDTD", on);
    VARIANT depth{};
    depth.vt = VT_I4;
    depth.lVal = 256;  // the libxml2 parser's own limit
    SetOptionalProperty(doc.Get(), u"MaxElementDepth", depth);
  }
  {
    // XSLPattern loses non-ASCII names such as "Satır_Iskonto_Tutar" under Wine.
    Bstr name(u"SelectionLanguage");
    Variant language;
    language.Get().vt = VT_BSTR;
    language.Get().bstrVal = SysAllocString(L"XPath");
    if (FAILED(hr = doc->setProperty(name.Get(), language.Get()))) return Failure(HresultText(u"SelectionLanguage", hr));
  }

  // Loaded from our own copy of the bytes: the one that was checked above.
  Variant source;
  SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
  if (array == nullptr) return Failure(u"out of memory");
  source.Get().vt = VT_ARRAY | VT_UI1;
  source.Get().parray = array;
  if (!bytes.empty()) {
    void* data = nullptr;
    if (FAILED(hr = SafeArrayAccessData(array, &data))) return Failure(HresultText(u"SafeArrayAccessData", hr));
    std::memcpy(data, bytes.data(), bytes.size());
    SafeArrayUnaccessData(array);
  }
  VARIANT_BOOL loaded = VARIANT_FALSE;
  hr = doc->load(source.Get(), &loaded);
  if (FAILED(hr) || loaded != VARIANT_TRUE) {
    ComPtr<IXMLDOMParseError> parseError;
    Bstr reason;
    if (SUCCEEDED(doc->get_parseError(parseError.Out())) && parseError) parseError->get_reason(reason.Out());
    std::u16string text = reason.Text();
    return Failure(text.empty() ? HresultText(u"load", hr) : std::u16string(u"XML Load error:") + text);
  }
  // A second line of defence for real Windows; Wine reports no doctype node even when there is one.
  ComPtr<IXMLDOMDocumentType> doctype;
  if (FAILED(doc->get_doctype(doctype.Out())) || doctype) {
    return Failure(u"document type declarations are not accepted");
  }
  return {std::make_unique<MsXmlDocument>(std::move(doc)), {}};
}
