// The XML Schema on the format page must never turn away a file the program prints: every
// example and fixture the checker accepts, in either layout, is valid against it; and it refuses
// a file that parses but breaks one of its rules.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <memory>
#include <set>

#include "CheckHarness.h"
#include "exchange/NumberCases.h"
#include "fakes/SaleFixtures.h"

namespace {

struct SchemaFree {
  void operator()(xmlSchema* s) const { xmlSchemaFree(s); }
  void operator()(xmlSchemaParserCtxt* c) const { xmlSchemaFreeParserCtxt(c); }
  void operator()(xmlSchemaValidCtxt* c) const { xmlSchemaFreeValidCtxt(c); }
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

void Quiet(void*, const char*, ...) {}

// What the schema says of a document; a file the parser refuses never reaches it.
enum class Verdict { NotXml, Valid, Invalid };
std::ostream& operator<<(std::ostream& out, Verdict v) {
  return out << (v == Verdict::NotXml ? "not XML" : v == Verdict::Valid ? "valid" : "invalid");
}

class Schema {
 public:
  Schema() {
    std::unique_ptr<xmlSchemaParserCtxt, SchemaFree> parser(
        xmlSchemaNewParserCtxt(SourcePath("docs/sale-file.xsd").c_str()));
    if (parser) schema_.reset(xmlSchemaParse(parser.get()));
  }
  bool Loaded() const { return schema_ != nullptr; }

  Verdict OnFile(const std::string& path) const {
    return On(xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR));
  }
  Verdict OnText(const std::string& text) const {
    return On(xmlReadMemory(text.data(), static_cast<int>(text.size()), "sale.xml", nullptr,
                            XML_PARSE_NONET | XML_PARSE_NOERROR));
  }

 private:
  Verdict On(xmlDoc* parsed) const {
    std::unique_ptr<xmlDoc, SchemaFree> doc(parsed);
    if (!doc) return Verdict::NotXml;
    std::unique_ptr<xmlSchemaValidCtxt, SchemaFree> valid(xmlSchemaNewValidCtxt(schema_.get()));
    xmlSchemaSetValidErrors(valid.get(), Quiet, Quiet, nullptr);
    return xmlSchemaValidateDoc(valid.get(), doc.get()) == 0 ? Verdict::Valid : Verdict::Invalid;
  }

  std::unique_ptr<xmlSchema, SchemaFree> schema_;
};

std::vector<std::string> AllSaleFiles() {
  std::vector<std::string> files;
  for (const char* folder : {"tests/fixtures/sale", "examples", "docs/examples", "packaging/deneme"}) {
    if (!std::filesystem::exists(SourcePath(folder))) continue;
    for (const auto& file : SaleFilesIn(folder)) files.push_back(file);
  }
  return files;
}

TEST(SaleFileSchema, AcceptsEveryFileTheProgramPrints) {
  const Schema schema;
  ASSERT_TRUE(schema.Loaded());
  int accepted = 0;
  for (const auto& file : AllSaleFiles()) {
    SCOPED_TRACE(file);
    CheckHarness check;
    const bool prints = check.Run({"--layout", "basic", file}).status == 0 ||
                        check.Run({"--layout", "detailed", file}).status == 0;
    if (!prints) continue;
    ++accepted;
    EXPECT_EQ(schema.OnFile(file), Verdict::Valid);
  }
  EXPECT_GT(accepted, 15);
}

const char kSale[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<satis>
  <fistipi>satis</fistipi>
  <faturatipi>0</faturatipi>
  <nakit>10</nakit>
  <satirlar>
    <satir><barkod>1001</barkod><adi>Ekmek</adi><miktar>1</miktar><fiyat>2.50</fiyat><departman>1</departman></satir>
  </satirlar>
  <Nakit_Tahsilat_Detay>
    <Tahsilat><Kasa_Adi>Merkez</Kasa_Adi><Tahsilat_Tutar>10</Tahsilat_Tutar></Tahsilat>
  </Nakit_Tahsilat_Detay>
</satis>
)";

// Every number text the reader takes, under either decimal separator, passes the schema.
TEST(SaleFileSchema, AcceptsEveryNumberTextTheReaderTakes) {
  const Schema schema;
  ASSERT_TRUE(schema.Loaded());
  ASSERT_EQ(schema.OnText(kSale), Verdict::Valid);
  for (const auto& c : kSmallWholeCases) {
    if (c.comma == -7 && c.dot == -7) continue;
    SCOPED_TRACE(std::string("faturatipi ") + c.text);
    EXPECT_EQ(schema.OnText(Replaced(kSale, "<faturatipi>0<", std::string("<faturatipi>") + c.text + "<")),
              Verdict::Valid);
  }
  for (const auto& c : kDecimalCases) {
    if (c.comma == -1 && c.dot == -1) continue;
    SCOPED_TRACE(std::string("miktar ") + c.text);
    EXPECT_EQ(schema.OnText(Replaced(kSale, "<miktar>1<", std::string("<miktar>") + c.text + "<")), Verdict::Valid);
  }
}

// Each rule the schema holds, on a document that parses: a file the parser refuses would pass
// here whatever the schema said.
TEST(SaleFileSchema, RefusesWellFormedFilesThatBreakItsRules) {
  const Schema schema;
  ASSERT_TRUE(schema.Loaded());
  // Accepted as it is; every case changes one thing.
  const std::string sale = kSale;
  ASSERT_EQ(schema.OnText(sale), Verdict::Valid);
  const struct {
    const char* from;
    const char* to;
  } cases[] = {
      {"<fistipi>satis</fistipi>", "<fistipi>iade</fistipi>"},                    // neither satis nor fatura
      {"<nakit>10</nakit>", "<nakit>10 TL</nakit>"},                              // a decimal
      {"<miktar>1</miktar>", "<miktar/>"},                                        // a decimal that must be there
      {"<departman>1</departman>", "<departman>1000</departman>"},                // a small integer
      {"<departman>1</departman>", "<departman> </departman>"},                   // one that must be there
      {"<adi>Ekmek</adi>", "<adi> </adi>"},                                       // a name of blanks only
      {"<Tahsilat_Tutar>10</Tahsilat_Tutar>", "<Tahsilat_Tutar></Tahsilat_Tutar>"},
      {"<satirlar>", "<ek><miktar>iki</miktar></ek><satirlar>"},                  // known, inside an unknown one
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    EXPECT_EQ(schema.OnText(Replaced(sale, c.from, c.to)), Verdict::Invalid);
  }
  for (const char* file : {"tests/fixtures/sale/line_bad_quantity.xml", "tests/fixtures/sale/bank_bad_instalments.xml",
                           "tests/fixtures/sale/invoice_kind_text.xml", "tests/fixtures/sale/wrong_root.xml",
                           "docs/examples/red-miktar.xml"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(schema.OnFile(SourcePath(file)), Verdict::Invalid);
  }
}

}  // namespace
