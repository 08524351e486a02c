// The XML Schema on the format page must never turn away a file the program prints: every
// example and fixture the checker accepts, in either layout, is valid against it.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <memory>
#include <set>

#include "CheckHarness.h"

namespace {

struct SchemaFree {
  void operator()(xmlSchema* s) const { xmlSchemaFree(s); }
  void operator()(xmlSchemaParserCtxt* c) const { xmlSchemaFreeParserCtxt(c); }
  void operator()(xmlSchemaValidCtxt* c) const { xmlSchemaFreeValidCtxt(c); }
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

void Quiet(void*, const char*, ...) {}

class Schema {
 public:
  Schema() {
    std::unique_ptr<xmlSchemaParserCtxt, SchemaFree> parser(
        xmlSchemaNewParserCtxt(SourcePath("docs/sale-file.xsd").c_str()));
    if (parser) schema_.reset(xmlSchemaParse(parser.get()));
  }
  bool Loaded() const { return schema_ != nullptr; }

  bool Accepts(const std::string& path) const {
    std::unique_ptr<xmlDoc, SchemaFree> doc(xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR));
    if (!doc) return false;
    std::unique_ptr<xmlSchemaValidCtxt, SchemaFree> valid(xmlSchemaNewValidCtxt(schema_.get()));
    xmlSchemaSetValidErrors(valid.get(), Quiet, Quiet, nullptr);
    return xmlSchemaValidateDoc(valid.get(), doc.get()) == 0;
  }

 private:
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
    EXPECT_TRUE(schema.Accepts(file));
  }
  EXPECT_GT(accepted, 15);
}

// Where the schema can express a rule of the reader, it refuses as the reader does.
TEST(SaleFileSchema, RefusesValuesTheReaderRefuses) {
  const Schema schema;
  ASSERT_TRUE(schema.Loaded());
  for (const char* name : {"line_bad_quantity.xml", "bank_bad_instalments.xml", "invoice_kind_text.xml",
                           "not_xml.xml", "truncated.xml"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(schema.Accepts(SourcePath(std::string("tests/fixtures/sale/") + name)));
  }
  EXPECT_FALSE(schema.Accepts(SourcePath("docs/examples/red-miktar.xml")));
}

}  // namespace
