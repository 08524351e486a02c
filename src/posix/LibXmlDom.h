#pragma once
// The XML DOM port on libxml2, for the native build and its tests.
#include <string_view>

#include "port/XmlDom.h"

class LibXmlDom final : public XmlDom {
 public:
  // Windows paths are accepted: backslashes are read as slashes.
  XmlLoadResult Load(const std::u16string& path) const override;
  // The same rules for a document already in memory (tests, fuzzing).
  XmlLoadResult Parse(std::string_view bytes) const override;
};
