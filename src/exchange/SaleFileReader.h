#pragma once
// Reads one sale file into the sale records and decides whether the sale may be printed.
//
// The file is loaded once per read. The values pass through record strings, one line per
// record in XmlRows, one entry per field:
//   "[" NBSP name NBSP "]=" value ";" NBSP
// where NBSP is U+00A0 and the value of a field that could not be read is the null marker
// "|" NBSP "Null" NBSP "|".
#include <cstdint>
#include <string>
#include <string_view>

#include "common/TextLines.h"
#include "exchange/SaleRecords.h"
#include "exchange/SaleRefusal.h"

class Regional;
class XmlDocument;
class XmlDom;
struct XmlLoadResult;

class xml_opr {
 public:
  xml_opr() = delete;

  // Values of ReadXmlData's DataType.
  static constexpr std::uint8_t kHeader = 1;
  static constexpr std::uint8_t kSaleLines = 2;
  static constexpr std::uint8_t kCashCollections = 3;
  static constexpr std::uint8_t kBankCollections = 4;

  // In the four steps below, Document is the file loaded for this read; null stands for a file
  // that could not be loaded or parsed.

  // How many elements NodesPath selects; -1 when the file is not loaded or the path fails.
  static std::int32_t CountNodes(const XmlDocument* Document, std::u16string_view NodesPath);

  // The field entry of the child NodeName of the NodeID-th (from 1) element NodesPath selects;
  // the null marker is its value when there is no such element or child.
  static std::u16string GetNodeValue(const XmlDocument* Document, std::u16string_view NodesPath,
                                     std::u16string_view NodeName, std::int32_t NodeID);

  // Replaces ResultList with the record strings of kind DataType, in document order. A file
  // without a "satis" root or without sale lines gives none of any kind.
  static void ReadXmlData(const XmlDocument* Document, std::uint8_t DataType, TextLines& ResultList);

  // The value of field NodeName in line RecordID (from 1) of DataList: the text up to the first
  // ";" NBSP after the field's "[" NBSP NodeName NBSP "]="; empty for the null marker, for a
  // missing field and for a line that is not there.
  static std::u16string GetValueFromData(std::int32_t RecordID, std::u16string_view NodeName,
                                         const TextLines& DataList);

  // Loads FilePath once, reads the whole sale into Records under the regional settings and
  // answers whether it may be printed. On false the records are partly rewritten and must not
  // be used: an unreadable file, one without sale lines or one with a value holding a field
  // mark leaves them all untouched, a refused header rewrites only Records.Sale, a refused
  // collection or line leaves that array filled up to the refused record. XmlRows is scratch
  // space. Refusal, when given, receives the first rule that refused the sale (SaleRule::None
  // on true).
  static bool CreateSaleDetailFromXML(const std::u16string& FilePath, const XmlDom& Dom,
                                      const Regional& RegionalSettings, SaleRecords& Records,
                                      TextLines& XmlRows, SaleRefusal* Refusal = nullptr);
  // The same for the file's bytes, already read: what is printed is what was read.
  static bool CreateSaleDetailFromBytes(std::string_view Bytes, const XmlDom& Dom,
                                        const Regional& RegionalSettings, SaleRecords& Records,
                                        TextLines& XmlRows, SaleRefusal* Refusal = nullptr);

 private:
  static bool ReadLoadedSale(const XmlLoadResult& Loaded, const Regional& RegionalSettings,
                             SaleRecords& Records, TextLines& XmlRows, SaleRefusal* Refusal);
};
