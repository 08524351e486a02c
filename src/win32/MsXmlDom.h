#pragma once
// The XML DOM port on MSXML: version 6 where it is installed (it prohibits document types and
// limits nesting by default, and is serviced), else the "Microsoft.XMLDOM" every Windows has.
//
// COM is the caller's: the thread that loads documents must have called CoInitializeEx (the
// program at start, a test program in its main) and keep COM initialised while documents live.
#include <string>
#include <string_view>
#include <vector>

#include "port/XmlDom.h"

inline constexpr wchar_t kMsXml6ProgId[] = L"Msxml2.DOMDocument.6.0";
inline constexpr wchar_t kMsXmlDomProgId[] = L"Microsoft.XMLDOM";

class MsXmlDom final : public XmlDom {
 public:
  // The classes to try, first the one preferred; tests name a single one.
  explicit MsXmlDom(std::vector<std::wstring> progIds = {kMsXml6ProgId, kMsXmlDomProgId})
      : progIds_(std::move(progIds)) {}

  XmlLoadResult Load(const std::u16string& path) const override;
  // The same rules for a document already in memory.
  XmlLoadResult Parse(std::string_view bytes) const override;
  // The class the last document was made with; empty before the first.
  const std::wstring& ClassInUse() const { return inUse_; }

 private:
  std::vector<std::wstring> progIds_;
  mutable std::wstring inUse_;
};
