// What a pass of the sale road returns: the verdict, the numbers, the reason and the lines,
// agreeing with the answer it wrote. The checker and the window read nothing else.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "app/sale/SaleResult.h"
#include "app/outside/StatusFile.h"
#include "common/Utf.h"
#include "exchange/SaleRefusal.h"
#include "fakes/AppHarness.h"
#include "fakes/SaleFixtures.h"

namespace {

constexpr char kConfig[] = "zno = 7\nreceiptno = 40\n";

std::string Text(const std::vector<std::u16string>& lines) {
  std::string text;
  for (const auto& line : lines) text += Utf16ToUtf8(line) + "|";
  return text;
}

TEST(SaleResult, EachPassSaysWhatItDecidedAndAgreesWithTheAnswerFile) {
  const std::string example = SaleFixture("example.xml");
  const std::string badInvoice =
      Replaced(Replaced(SaleFixture("invoice_ok.xml"), "<faturatipi>1", "<faturatipi>0"), "ABC000123", "ABC");
  const struct Case {
    const char* what;
    std::optional<std::string> sale;  // nothing dropped when empty
    std::string simConfig;
    SaleVerdict verdict;
    std::optional<FailCode> code;
    std::function<void(const SaleResult&)> more;
  } cases[] = {
      {"nothing in the folder", std::nullopt, "", SaleVerdict::NoSale, std::nullopt,
       [](const SaleResult& r) { EXPECT_TRUE(r.name.empty()); }},
      {"printed", example, "", SaleVerdict::Printed, std::nullopt,
       [](const SaleResult& r) {
         EXPECT_EQ(r.numbers, (RegisterNumbers{7, 41}));
         EXPECT_EQ(Text(r.lines), "ZNo=7|FNo=41|Yazdırma işlemi başarılı...|");
       }},
      {"refused by a reader rule", SaleFixture("line_bad_quantity.xml"), "", SaleVerdict::NotPrinted,
       FailCode::FileRefused,
       [](const SaleResult& r) {
         ASSERT_TRUE(r.reason->refusal);
         EXPECT_EQ(r.reason->refusal->rule, SaleRule::LineQuantity);
         EXPECT_EQ(r.reason->refusal->record, 2);
         EXPECT_EQ(Utf16ToUtf8(r.lines.at(1)), Utf16ToUtf8(RefusalLine(*r.reason->refusal)));
       }},
      {"not XML", std::string("<satis><fistipi>"), "", SaleVerdict::NotPrinted, FailCode::FileUnreadable,
       [](const SaleResult& r) { EXPECT_EQ(r.reason->refusal->rule, SaleRule::NotReadable); }},
      {"an invoice number without digits", badInvoice, "", SaleVerdict::NotPrinted, FailCode::InvoiceNumberInvalid,
       [](const SaleResult& r) { EXPECT_EQ(r.invoiceNumber, u"ABC"); }},
      {"the register refuses an item", example, "result AR_add_item_to_basket = -5\n", SaleVerdict::NotPrinted,
       FailCode::DeviceRefused,
       [](const SaleResult& r) {
         EXPECT_EQ(r.reason->deviceCode, -5);
         EXPECT_EQ(Utf16ToUtf8(r.lines.at(0)), Utf16ToUtf8(r.reason->message));
       }},
      {"the register falls silent after the close", example, "lost AR_get_zno 2 = -5\nlost AR_get_zno 3 = -5\n"
       "lost AR_get_zno 4 = -5\n", SaleVerdict::Open, std::nullopt,
       [](const SaleResult& r) {
         EXPECT_FALSE(r.undecided) << "waiting for the register, not for the operator";
         EXPECT_TRUE(r.lines.empty());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app(std::string(kConfig) + c.simConfig);
    if (c.sale) app.PutDataFile(u"s1.xml", *c.sale);
    const SaleResult result = app.road.ProcessNextSale();
    EXPECT_EQ(result.verdict, c.verdict);
    if (c.sale) EXPECT_EQ(result.name, u"s1.xml");
    EXPECT_EQ(result.answered, app.DataFileExists(u"s1.done") || app.DataFileExists(u"s1.fail"));
    EXPECT_EQ(result.verdict == SaleVerdict::Printed, app.DataFileExists(u"s1.done"));
    EXPECT_EQ(result.verdict == SaleVerdict::NotPrinted, app.DataFileExists(u"s1.fail"));
    EXPECT_EQ(result.reason.has_value(), c.code.has_value());
    if (c.code && result.reason) {
      EXPECT_EQ(result.reason->code, *c.code);
      // The reason file says the same code.
      EXPECT_NE(app.ReadDataFile(u"s1.fail.txt").find("Kod=" + std::string(FailCodeId(*c.code))), std::string::npos);
    }
    c.more(result);
  }
}

TEST(SaleResult, ASaleLeftOpenIsReportedOnEveryPassUntilItIsDecided) {
  AppHarness app(std::string(kConfig) + "lost AR_get_zno 2 = -5\nlost AR_get_zno 3 = -5\nlost AR_get_zno 4 = -5\n");
  app.PutDataFile(u"s1.xml", SaleFixture("example.xml"));
  ASSERT_EQ(app.road.ProcessNextSale().verdict, SaleVerdict::Open);
  app.SetCable(false);
  const SaleResult silent = app.road.ProcessNextSale();
  EXPECT_EQ(silent.verdict, SaleVerdict::Open);
  EXPECT_EQ(silent.name, u"s1.xml");
  app.SetCable(true);
  const SaleResult decided = app.road.ProcessNextSale();
  EXPECT_EQ(decided.verdict, SaleVerdict::Printed);
  EXPECT_EQ(decided.numbers, (RegisterNumbers{7, 41}));
  EXPECT_EQ(app.road.ProcessNextSale().verdict, SaleVerdict::NoSale);
}

// The status file follows the result the window hands it.
TEST(SaleResult, TheStatusFileShowsTheSaleThePassLeftOpen) {
  AppHarness app(std::string(kConfig) + "lost AR_get_zno 2 = -5\nlost AR_get_zno 3 = -5\nlost AR_get_zno 4 = -5\n");
  StartStatus(app.ctx);
  app.ctx.flags.DeviceReady = true;
  app.PutDataFile(u"s1.xml", SaleFixture("example.xml"));
  SettleStatusAfterPoll(app.ctx, app.road.ProcessNextSale());
  EXPECT_EQ(app.ctx.Status.state, RunState::WaitingForRegister);
  ASSERT_TRUE(app.ctx.Status.open);
  EXPECT_EQ(app.ctx.Status.open->name, u"s1.xml");
  SettleStatusAfterPoll(app.ctx, app.road.ProcessNextSale());
  EXPECT_EQ(app.ctx.Status.state, RunState::Idle);
  EXPECT_FALSE(app.ctx.Status.open);
  ASSERT_TRUE(app.ctx.Status.lastPrinted);
  EXPECT_EQ(*app.ctx.Status.lastPrinted, (RegisterNumbers{7, 41}));
}

}  // namespace
