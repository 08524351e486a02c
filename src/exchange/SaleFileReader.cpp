#include "exchange/SaleFileReader.h"

#include <array>
#include <optional>
#include <span>
#include <utility>

#include "exchange/SaleRecordsConversion.h"
#include "port/XmlDom.h"

namespace {

constexpr std::u16string_view kNullMarker = u"|\u00A0Null\u00A0|";
constexpr std::u16string_view kValueEnd = u";\u00A0";

constexpr std::u16string_view kRootPath = u"/satis";
constexpr std::u16string_view kSaleLinePath = u"/satis/satirlar/satir";
constexpr std::u16string_view kCashPath = u"/satis/Nakit_Tahsilat_Detay/Tahsilat";
constexpr std::u16string_view kBankPath = u"/satis/Banka_Tahsilat_Detay/Tahsilat";

constexpr std::array<std::u16string_view, 14> kHeaderFields = {
    u"fistipi",    u"tarih",   u"faturatipi", u"faturano",  u"tckimlikno",
    u"vergino",    u"toplam",  u"nakit",      u"kredikarti", u"acik",
    u"matrahsiz",  u"taksitsayisi", u"Fis_Iskonto_Oran", u"Fis_Iskonto_Tutar"};
constexpr std::array<std::u16string_view, 8> kSaleLineFields = {
    u"barkod",     u"adi",     u"miktar",     u"fiyat",     u"Brut_Fiyat",
    u"Satır_Iskonto_Oran", u"Satır_Iskonto_Tutar", u"departman"};
constexpr std::array<std::u16string_view, 4> kCashFields = {u"Kasa_Adi", u"Doviz", u"Tahsilat_Tutar", u"Kur"};
constexpr std::array<std::u16string_view, 3> kBankFields = {u"Banka_Adi", u"Tahsilat_Tutar", u"Taksit_Sayisi"};

constexpr std::u16string_view kInvoice = u"fatura";

std::u16string FieldMark(std::u16string_view name) {
  std::u16string mark = u"[\u00A0";
  mark += name;
  mark += u"\u00A0]=";
  return mark;
}

std::u16string RecordString(const XmlDocument* document, std::u16string_view path, std::int32_t id,
                            std::span<const std::u16string_view> fields) {
  std::u16string record;
  for (const std::u16string_view field : fields) record += xml_opr::GetNodeValue(document, path, field, id);
  return record;
}

// Reads record after record of one kind into a records array (positions 1 to n); `fill`
// writes one record and answers whether it is acceptable. The first unacceptable record ends
// the loop and makes the answer false.
template <typename Record, typename Fill>
bool ReadRecords(const TextLines& rows, std::vector<Record>& records, Fill fill) {
  if (rows.Empty()) {
    records.clear();
    return true;
  }
  records.resize(rows.Count() + 1);
  for (std::size_t id = 1; id <= rows.Count(); ++id) {
    if (!fill(static_cast<std::int32_t>(id), records[id])) return false;
  }
  return true;
}

// The field's text as read, or nullopt when the record has no such element.
std::optional<std::u16string> FieldText(std::int32_t id, std::u16string_view name, const TextLines& rows) {
  if (id < 1 || static_cast<std::size_t>(id) > rows.Count()) return std::nullopt;
  const std::u16string_view line = rows[static_cast<std::size_t>(id) - 1];
  const std::u16string mark = FieldMark(name);
  const std::size_t at = line.find(mark);
  if (at == line.npos) return std::nullopt;
  const std::u16string_view rest = line.substr(at + mark.size());
  if (rest.substr(0, kNullMarker.size()) == kNullMarker &&
      rest.substr(kNullMarker.size(), kValueEnd.size()) == kValueEnd) {
    return std::nullopt;
  }
  return xml_opr::GetValueFromData(id, name, rows);
}

// Keeps the first refusal of a read; always answers false so a check can return it.
class Refuser {
 public:
  explicit Refuser(SaleRefusal* refusal) : refusal_(refusal) {
    if (refusal_ != nullptr) *refusal_ = SaleRefusal{};
  }

  bool Refuse(SaleRule rule, std::u16string element, int record, std::optional<std::u16string> text) {
    if (refusal_ != nullptr && refusal_->rule == SaleRule::None) {
      *refusal_ = SaleRefusal{rule, std::move(element), record, std::move(text),
                              std::u16string(SaleRuleExpectation(rule))};
    }
    return false;
  }

  // A rule about one field of record `id` in `rows`.
  bool RefuseField(SaleRule rule, std::u16string_view recordPath, std::u16string_view name, int record,
                   const TextLines& rows, std::int32_t id) {
    std::u16string element(recordPath);
    element += u"/";
    element += name;
    return Refuse(rule, std::move(element), record, FieldText(id, name, rows));
  }

 private:
  SaleRefusal* refusal_;
};

// Path of a record kind as the refusal names it: no leading "/".
std::u16string_view Named(std::u16string_view path) { return path.substr(1); }

// The texts record strings are built from. A value holding one would end its field early or
// stand in for another field (the first mark of a name wins), so such a value is refused.
constexpr std::array<std::u16string_view, 4> kMarkers = {u"[\u00A0", u"\u00A0]=", kValueEnd, kNullMarker};

bool HoldsMarker(std::u16string_view text) {
  for (const std::u16string_view marker : kMarkers) {
    if (text.find(marker) != text.npos) return true;
  }
  return false;
}

struct RecordKind {
  std::u16string_view path;
  std::span<const std::u16string_view> fields;
  bool header;
};

// The first value of the file, in reading order, that holds a marker: checked on the texts
// as the document gives them, before they are joined.
bool RefuseMarkedValue(const XmlDocument& document, Refuser& refuser) {
  const RecordKind kinds[] = {{kRootPath, kHeaderFields, true},
                              {kCashPath, kCashFields, false},
                              {kBankPath, kBankFields, false},
                              {kSaleLinePath, kSaleLineFields, false}};
  for (const RecordKind& kind : kinds) {
    const std::int32_t count = kind.header ? 1 : document.Count(kind.path).value_or(0);
    for (std::int32_t id = 1; id <= count; ++id) {
      for (const std::u16string_view field : kind.fields) {
        std::optional<std::u16string> text = document.ChildText(kind.path, id - 1, field);
        if (!text || !HoldsMarker(*text)) continue;
        std::u16string element(Named(kind.path));
        element += u"/";
        element += field;
        return refuser.Refuse(SaleRule::ValueHasMarker, std::move(element), kind.header ? 0 : id, std::move(text));
      }
    }
  }
  return true;
}

// The longest customer numbers the register holds.
constexpr std::size_t kTcknChars = 11;
constexpr std::size_t kVknChars = 10;

}  // namespace

std::int32_t xml_opr::CountNodes(const XmlDocument* Document, std::u16string_view NodesPath) {
  if (Document == nullptr) return -1;
  return Document->Count(NodesPath).value_or(-1);
}

std::u16string xml_opr::GetNodeValue(const XmlDocument* Document, std::u16string_view NodesPath,
                                     std::u16string_view NodeName, std::int32_t NodeID) {
  std::optional<std::u16string> text;
  if (Document != nullptr && NodeID >= 1) text = Document->ChildText(NodesPath, NodeID - 1, NodeName);
  std::u16string entry = FieldMark(NodeName);
  entry += text ? std::u16string_view(*text) : kNullMarker;
  entry += kValueEnd;
  return entry;
}

void xml_opr::ReadXmlData(const XmlDocument* Document, std::uint8_t DataType, TextLines& ResultList) {
  ResultList.Clear();
  if (CountNodes(Document, kRootPath) <= 0 || CountNodes(Document, kSaleLinePath) <= 0) return;
  if (DataType == kHeader) {
    ResultList.Add(RecordString(Document, kRootPath, 1, kHeaderFields));
    return;
  }
  std::u16string_view path;
  std::span<const std::u16string_view> fields;
  switch (DataType) {
    case kSaleLines:
      path = kSaleLinePath;
      fields = kSaleLineFields;
      break;
    case kCashCollections:
      path = kCashPath;
      fields = kCashFields;
      break;
    case kBankCollections:
      path = kBankPath;
      fields = kBankFields;
      break;
    default:
      return;
  }
  const std::int32_t count = CountNodes(Document, path);
  for (std::int32_t id = 1; id <= count; ++id) ResultList.Add(RecordString(Document, path, id, fields));
}

std::u16string xml_opr::GetValueFromData(std::int32_t RecordID, std::u16string_view NodeName,
                                         const TextLines& DataList) {
  if (RecordID < 1 || static_cast<std::size_t>(RecordID) > DataList.Count()) return {};
  const std::u16string_view line = DataList[static_cast<std::size_t>(RecordID) - 1];
  const std::u16string mark = FieldMark(NodeName);
  const std::size_t at = line.find(mark);
  if (at == line.npos) return {};
  std::u16string_view rest = line.substr(at + mark.size());
  const std::size_t end = rest.find(kValueEnd);
  if (end == rest.npos) return {};
  rest = rest.substr(0, end);
  if (rest == kNullMarker) return {};
  return std::u16string(rest);
}

bool xml_opr::CreateSaleDetailFromXML(const std::u16string& FilePath, const XmlDom& Dom,
                                      const Regional& RegionalSettings, SaleRecords& Records,
                                      TextLines& XmlRows, SaleRefusal* Refusal) {
  return ReadLoadedSale(Dom.Load(FilePath), RegionalSettings, Records, XmlRows, Refusal);
}

bool xml_opr::CreateSaleDetailFromBytes(std::string_view Bytes, const XmlDom& Dom,
                                        const Regional& RegionalSettings, SaleRecords& Records,
                                        TextLines& XmlRows, SaleRefusal* Refusal) {
  return ReadLoadedSale(Dom.Parse(Bytes), RegionalSettings, Records, XmlRows, Refusal);
}

bool xml_opr::ReadLoadedSale(const XmlLoadResult& loaded, const Regional& RegionalSettings,
                             SaleRecords& Records, TextLines& XmlRows, SaleRefusal* Refusal) {
  Refuser refuser(Refusal);
  const XmlDocument* document = loaded.document.get();
  const Regional& regional = RegionalSettings;

  ReadXmlData(document, kHeader, XmlRows);
  if (XmlRows.Empty()) {
    if (document == nullptr) return refuser.Refuse(SaleRule::NotReadable, {}, 0, loaded.error);
    if (CountNodes(document, kRootPath) <= 0) return refuser.Refuse(SaleRule::WrongRoot, u"satis", 0, std::nullopt);
    return refuser.Refuse(SaleRule::NoSaleLines, std::u16string(Named(kSaleLinePath)), 0, std::nullopt);
  }

  if (!RefuseMarkedValue(*document, refuser)) return false;

  const auto value = [&XmlRows](std::int32_t id, std::u16string_view name) {
    return GetValueFromData(id, name, XmlRows);
  };
  Fis_Dtl& sale = Records.Sale;
  sale.Fis_Tip = value(1, u"fistipi");
  sale.Fis_Tarih = value(1, u"tarih");
  const int invoiceKind = SmallWholeValue(value(1, u"faturatipi"), -1, regional);
  sale.Fis_Fat_Tip = NarrowSmallWhole(invoiceKind);
  sale.Fis_Fat_Num = value(1, u"faturano");
  sale.Fis_TCK_Num = value(1, u"tckimlikno");
  sale.Fis_VKN_Num = value(1, u"vergino");
  sale.Fis_Toplam = DecimalValue(value(1, u"toplam"), 0, regional);
  sale.Fis_Nakit = DecimalValue(value(1, u"nakit"), 0, regional);
  sale.Fis_Banka = DecimalValue(value(1, u"kredikarti"), 0, regional);
  sale.Fis_Acik = DecimalValue(value(1, u"acik"), 0, regional);
  sale.Fis_Matrahsiz = DecimalValue(value(1, u"matrahsiz"), 0, regional);
  sale.Fis_Tasit_Say = NarrowSmallWhole(SmallWholeValue(value(1, u"taksitsayisi"), 0, regional));
  sale.Fis_Isk_Oran = DecimalValue(value(1, u"Fis_Iskonto_Oran"), 0, regional);
  sale.Fis_Isk_Tutar = DecimalValue(value(1, u"Fis_Iskonto_Tutar"), 0, regional);

  const bool invoice = sale.Fis_Tip == kInvoice;
  const auto refuseHeader = [&](SaleRule rule, std::u16string_view name) {
    return refuser.RefuseField(rule, Named(kRootPath), name, 0, XmlRows, 1);
  };
  if (sale.Fis_Tip.empty()) return refuseHeader(SaleRule::NoSaleType, u"fistipi");
  if (invoice && sale.Fis_Tarih.empty()) return refuseHeader(SaleRule::InvoiceNoDate, u"tarih");
  if (invoice && invoiceKind == -1) return refuseHeader(SaleRule::InvoiceKind, u"faturatipi");
  if (invoice && sale.Fis_Fat_Num.empty()) return refuseHeader(SaleRule::InvoiceNoNumber, u"faturano");
  if (invoice && sale.Fis_TCK_Num.empty() && sale.Fis_VKN_Num.empty()) {
    const bool anyPresent = FieldText(1, u"tckimlikno", XmlRows) || FieldText(1, u"vergino", XmlRows);
    return refuser.Refuse(SaleRule::InvoiceNoCustomer, u"satis/tckimlikno, satis/vergino", 0,
                          anyPresent ? std::optional<std::u16string>(u"") : std::nullopt);
  }
  // The number goes to the register with an invoice and with an untaxed amount: the identity
  // number when there is one, else the tax number. Shown by its length only: it names a person.
  if (invoice || sale.Fis_Matrahsiz != 0) {
    const bool identity = !sale.Fis_TCK_Num.empty();
    const std::u16string& number = identity ? sale.Fis_TCK_Num : sale.Fis_VKN_Num;
    if (number.size() > (identity ? kTcknChars : kVknChars)) {
      return refuser.Refuse(SaleRule::CustomerNumberLong, identity ? u"satis/tckimlikno" : u"satis/vergino", 0,
                            std::u16string(number.size(), u'*'));
    }
  }
  if (sale.Fis_Nakit == 0 && sale.Fis_Banka == 0 && sale.Fis_Acik == 0) {
    return refuser.Refuse(SaleRule::NoPayment, u"satis/nakit, satis/kredikarti, satis/acik", 0,
                          value(1, u"nakit") + u" | " + value(1, u"kredikarti") + u" | " + value(1, u"acik"));
  }

  // A refused collection does not stop the later kinds from being read.
  bool answer = true;
  ReadXmlData(document, kCashCollections, XmlRows);
  answer &= ReadRecords(XmlRows, Records.CashPayments, [&](std::int32_t id, N_T_Lst& cash) {
    cash.Kasa_Adi = value(id, u"Kasa_Adi");
    cash.Doviz = value(id, u"Doviz");
    cash.Tahsilat_Tutar = DecimalValue(value(id, u"Tahsilat_Tutar"), -1, regional);
    cash.Kur = DecimalValue(value(id, u"Kur"), -1, regional);
    if (cash.Tahsilat_Tutar != -1) return true;
    return refuser.RefuseField(SaleRule::CashAmount, Named(kCashPath), u"Tahsilat_Tutar", id, XmlRows, id);
  });

  ReadXmlData(document, kBankCollections, XmlRows);
  answer &= ReadRecords(XmlRows, Records.CardPayments, [&](std::int32_t id, B_T_Lst& bank) {
    bank.Banka_Adi = value(id, u"Banka_Adi");
    bank.Tahsilat_Tutar = DecimalValue(value(id, u"Tahsilat_Tutar"), -1, regional);
    // An instalment count that is not a whole number refuses the sale like a missing amount.
    const std::optional<std::int32_t> instalments = IntegerValue(value(id, u"Taksit_Sayisi"));
    bank.Taksit_Sayisi = instalments.value_or(0);
    if (bank.Tahsilat_Tutar == -1) {
      return refuser.RefuseField(SaleRule::BankAmount, Named(kBankPath), u"Tahsilat_Tutar", id, XmlRows, id);
    }
    if (!instalments) {
      return refuser.RefuseField(SaleRule::BankInstalments, Named(kBankPath), u"Taksit_Sayisi", id, XmlRows, id);
    }
    return true;
  });

  ReadXmlData(document, kSaleLines, XmlRows);
  if (XmlRows.Empty()) {
    Records.SaleLines.clear();
    return refuser.Refuse(SaleRule::NoSaleLines, std::u16string(Named(kSaleLinePath)), 0, std::nullopt);
  }
  answer &= ReadRecords(XmlRows, Records.SaleLines, [&](std::int32_t id, Stk_Lst& line) {
    line.Stk_Barkod = value(id, u"barkod");
    line.Stk_Adi = value(id, u"adi");
    line.Stk_Miktar = DecimalValue(value(id, u"miktar"), -1, regional);
    line.Stk_Fiyat = DecimalValue(value(id, u"fiyat"), 0, regional);
    line.Stk_Brut_Fiyat = DecimalValue(value(id, u"Brut_Fiyat"), -1, regional);
    line.Stk_Isk_Oran = DecimalValue(value(id, u"Satır_Iskonto_Oran"), 0, regional);
    line.Stk_Isk_Tutar = DecimalValue(value(id, u"Satır_Iskonto_Tutar"), 0, regional);
    const int section = SmallWholeValue(value(id, u"departman"), -1, regional);
    line.Stk_Departman = NarrowSmallWhole(section);
    const auto refuseLine = [&](SaleRule rule, std::u16string_view name) {
      return refuser.RefuseField(rule, Named(kSaleLinePath), name, id, XmlRows, id);
    };
    if (line.Stk_Adi.empty()) return refuseLine(SaleRule::LineName, u"adi");
    if (line.Stk_Miktar == -1) return refuseLine(SaleRule::LineQuantity, u"miktar");
    if (section == -1) return refuseLine(SaleRule::LineSection, u"departman");
    return true;
  });
  return answer;
}
