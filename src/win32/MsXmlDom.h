#pragma once
// The XML DOM port on MSXML (COM class "Microsoft.XMLDOM").
//
// COM is the caller's: the thread that loads documents must have called CoInitializeEx (the
// program at start, a test program in its main) and keep COM initialised while documents live.
#include <string_view>

#include "port/XmlDom.h"

class MsXmlDom final : public XmlDom {
 public:
  XmlLoadResult Load(const std::u16string& path) const override;
  XmlLoadResult Parse(std::string_view bytes) const override;
};
