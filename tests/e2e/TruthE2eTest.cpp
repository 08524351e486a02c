// Answers that agree with the register's paper roll, whatever happens to the program or the
// cable in the middle of a sale. The stand-in keeps its memory in a state file, as a register
// outlives the program on the PC, and is slowed down so that a sale takes about a second.
#include <cstdio>
#include <map>
#include <random>

#include "PairedTill.h"

namespace {

using namespace paired;

class TruthE2eTest : public PairedTillTest {
 protected:
  // The stand-in's roll and memory, plus `extra` settings.
  void Configure(const std::string& extra) {
    ASSERT_TRUE(till.WriteSimConfig("roll = " + Narrow(till.RollPath()) + "\r\nstate = " + Narrow(till.StatePath()) +
                                    "\r\nunplugged = " + Narrow(till.CablePath()) + "\r\n" + extra));
  }

  bool Answered(const std::wstring& base) const {
    return FileExists(DataPath(base + L".done")) || FileExists(DataPath(base + L".fail"));
  }
};

// A sale of two lines named after its number, so that the roll shows whose receipt it is:
// "K7-A" 1 x 5.00 and "K7-B" 2 x 2.50, paid 10.00 in cash.
std::string Sale(int number) {
  std::string tag = "K";
  tag += std::to_string(number);
  const auto line = [](const std::string& name, const char* qty, const char* price, int section) {
    return "<satir><barkod>1</barkod><adi>" + name + "</adi><miktar>" + qty + "</miktar><fiyat>" + price +
           "</fiyat><Brut_Fiyat>" + price + "</Brut_Fiyat><departman>" + std::to_string(section) +
           "</departman></satir>";
  };
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<satis><fistipi>satis</fistipi><toplam>10</toplam>"
         "<nakit>10</nakit><kredikarti>0</kredikarti><acik>0</acik><matrahsiz>0</matrahsiz><satirlar>" +
         line(tag + "-A", "1", "5", 1) + line(tag + "-B", "2", "2.5", 2) + "</satirlar></satis>";
}

// Completed receipts on the roll, by sale number: the receipt numbers printed for it.
std::map<int, std::vector<int>> CompletedBySale(const std::vector<std::string>& roll) {
  std::map<int, std::vector<int>> completed;
  std::vector<int> sales;
  int number = -1;
  const std::string receiptNo = "FİŞ NO: ";
  for (const std::string& line : roll) {
    if (line.rfind("=====", 0) == 0) {
      if (number >= 0)
        for (int sale : sales) completed[sale].push_back(number);
      sales.clear();
      number = -1;
    } else if (line.size() > 1 && line[0] == 'K' && line.find('-') != std::string::npos) {
      sales.push_back(std::atoi(line.c_str() + 1));
    } else if (line.rfind(receiptNo, 0) == 0) {
      number = std::atoi(line.c_str() + receiptNo.size());
    }
  }
  for (auto& [sale, numbers] : completed) {
    // Both lines of a sale are on its receipt: count the receipt once.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  }
  return completed;
}

std::size_t CountPrefix(const std::vector<std::string>& lines, std::size_t from, const std::string& prefix) {
  std::size_t count = 0;
  for (std::size_t i = from; i < lines.size(); ++i) count += lines[i].rfind(prefix, 0) == 0;
  return count;
}

// The program is ended (TerminateProcess: nothing of it runs after) at a random moment of
// each sale and started again; the sale left behind is settled at the start.
TEST_F(TruthE2eTest, EndedAtRandomPointsOfSalesEverySaleGetsOneAnswerThatAgreesWithTheRoll) {
  ASSERT_NO_FATAL_FAILURE(Configure(
      "delay AR_begin_sale_receipt = 400\r\ndelay AR_add_item_to_basket = 150\r\n"
      "delay AR_print_receipt_product_items = 100\r\ndelay AR_payment_item = 200\r\n"
      "delay AR_destroy_basket = 250\r\ndelay AR_get_receiptno = 60\r\ndelay AR_print_receipt_void = 100\r\n"));
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  // A sale takes about 1.6 s with these delays; some kills land after it.
  std::uniform_int_distribution<int> pause(0, 1900);
  constexpr int kSales = 32;
  int killedMidSale = 0, killedWithNumbers = 0, killedBeforeNumbers = 0, killedBeforeTaken = 0;
  int killedAfterReceipt = 0;
  // What the last kill left, for the next start to settle, and what each kill left.
  enum class Left { Nothing, SaleWithoutNumbers, SaleWithNumbers, UntakenFile } left = Left::Nothing;
  std::wstring leftBase;
  std::map<int, Left> leftBy;

  for (int k = 1; k <= kSales; ++k) {
    SCOPED_TRACE("sale " + std::to_string(k) + ", seed " + std::to_string(seed));
    NiloProcess nilo(till);
    ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));
    // The start settles what the kill before left, and says so.
    const std::wstring leftName = leftBase + L".xml";
    if (left == Left::SaleWithoutNumbers || left == Left::SaleWithNumbers) {
      EXPECT_TRUE(PollUntil(kStartTimeoutMs, [&] {
        return CountLogLines(nilo, L"Yarım kalan satış bulundu: " + leftName) == 1;
      })) << "no settlement of " << Narrow(leftName);
    } else if (left == Left::UntakenFile) {
      EXPECT_EQ(CountLogLines(nilo, leftName + L" program başlamadan önce bırakılmış, ÖKC'ye gönderilmedi; .fail ile "
                                               L"cevaplanıyor..."),
                1u);
      EXPECT_EQ(ReadBytes(DataPath(leftBase + L".fail")), std::optional<std::string>(Sale(k - 1)));
    }
    const std::wstring base = L"s" + std::to_wstring(k);
    const std::string inFlight = "sale\ts" + std::to_string(k) + ".xml";
    const auto record = [&] { return ReadBytes(DataPath(L"NiloOKC.inflight")).value_or(""); };
    ASSERT_TRUE(Drop(base + L".xml", Sale(k)));
    // Every fourth sale is ended before it can be taken, every fourth one just after it was
    // written down and before the register's numbers, every fourth as soon as its receipt is
    // on the roll (before its answer, as a rule); the others at a random moment.
    if (k % 4 == 1) {
      PollUntil(kStartTimeoutMs, [&] { return record().find(inFlight) != std::string::npos || Answered(base); });
    } else if (k % 4 == 3) {
      ASSERT_TRUE(PollUntil(kStartTimeoutMs, [&] {
        return CompletedBySale(ReadLines(till.RollPath())).count(k) == 1 || Answered(base);
      })) << "the receipt did not come out";
    } else if (k % 4 == 2) {
      ASSERT_TRUE(PollUntil(kStartTimeoutMs, [&] {
        return record().find(inFlight) != std::string::npos || Answered(base);
      })) << "the sale was not picked";
      PollUntil(static_cast<DWORD>(pause(random)), [] { return false; });
    }
    ASSERT_TRUE(nilo.Kill());
    killedAfterReceipt += !Answered(base) && CompletedBySale(ReadLines(till.RollPath())).count(k) == 1;
    const std::string after = record();
    const bool written = after.find(inFlight) != std::string::npos;
    if (Answered(base)) {
      left = Left::Nothing;
    } else if (!written) {
      left = Left::UntakenFile;
      ++killedBeforeTaken;
    } else if (after.find("numbers\t") == std::string::npos) {
      left = Left::SaleWithoutNumbers;
      ++killedBeforeNumbers;
    } else {
      left = Left::SaleWithNumbers;
      ++killedWithNumbers;
    }
    leftBase = base;
    leftBy[k] = left;
    killedMidSale += left == Left::SaleWithoutNumbers || left == Left::SaleWithNumbers;
  }
  // The kills must have landed where they were meant to, or this test shows nothing.
  EXPECT_GT(killedWithNumbers, 0);
  EXPECT_GT(killedBeforeNumbers, 0);
  EXPECT_GT(killedBeforeTaken, 0);
  EXPECT_GT(killedAfterReceipt, 0) << "no kill between a completed receipt and its answer";

  // One more run settles the last sale.
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));
  EXPECT_TRUE(PollUntil(kStartTimeoutMs, [&] {
    for (int k = 1; k <= kSales; ++k)
      if (!Answered(L"s" + std::to_wstring(k))) return false;
    return true;
  }));
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));

  const auto completed = CompletedBySale(ReadLines(till.RollPath()));
  int done = 0, failed = 0;
  for (int k = 1; k <= kSales; ++k) {
    SCOPED_TRACE("sale " + std::to_string(k) + ", seed " + std::to_string(seed));
    const std::wstring base = L"s" + std::to_wstring(k);
    const bool isDone = FileExists(DataPath(base + L".done"));
    const bool isFail = FileExists(DataPath(base + L".fail"));
    EXPECT_NE(isDone, isFail) << "not exactly one answer";
    EXPECT_FALSE(FileExists(DataPath(base + L".xml")));
    const auto found = completed.find(k);
    const std::size_t printed = found == completed.end() ? 0 : found->second.size();
    EXPECT_LE(printed, 1u) << "on the roll twice";
    if (printed == 1) {
      EXPECT_EQ(ReadBytes(DataPath(base + L".done")), std::optional<std::string>(DoneFile(1, found->second[0])));
    } else {
      EXPECT_EQ(ReadBytes(DataPath(base + L".fail")), std::optional<std::string>(Sale(k)));
      // Nothing was printed for it, so sending it again is safe; the code says why.
      const std::string reason = ReadBytes(DataPath(base + L".fail.txt")).value_or("");
      const char* code = leftBy[k] == Left::UntakenFile ? "Kod=PRESENT_AT_START\r\n" : "Kod=INTERRUPTED\r\n";
      EXPECT_EQ(reason.rfind(code, 0), 0u) << reason;
      EXPECT_NE(reason.find("TekrarDenenebilir=1\r\n"), std::string::npos) << reason;
      EXPECT_NE(leftBy[k], Left::Nothing) << "a sale answered before the kill failed";
    }
    done += isDone;
    failed += isFail;
  }
  EXPECT_FALSE(FileExists(DataPath(L"NiloOKC.inflight")));
  std::printf("kills %d (%d in the middle of a sale: %d with the numbers, %d before them, %d after the receipt "
              "came out; %d before the sale was taken), sales %d, answers checked %d: %d done, %d fail; seed %u\n",
              kSales, killedMidSale, killedWithNumbers, killedBeforeNumbers, killedAfterReceipt, killedBeforeTaken,
              kSales, done + failed, done, failed, seed);
  RecordProperty("kills", kSales);
  RecordProperty("killed_mid_sale", killedMidSale);
}

struct SilenceCase {
  const char* name;
  const char* pullAfter;  // the call during whose delay the cable goes out
  const char* delay;
  bool completed;         // whether the register completed the receipt
};

// The register stops answering in the middle of a sale and comes back: the sale waits for
// its word, no other sale starts meanwhile, and the answer agrees with the roll.
TEST_F(TruthE2eTest, WhileTheRegisterIsSilentTheSaleWaitsAndItsAnswerAgreesWithTheRoll) {
  const SilenceCase cases[] = {
      {"cable out after the first item", "AR_add_item_to_basket(", "delay AR_add_item_to_basket = 800\r\n", false},
      {"cable out during the close", "AR_destroy_basket(", "delay AR_destroy_basket = 1500\r\n", true},
  };
  int number = 0;
  for (const SilenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Configure(c.delay));
    ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
    NiloProcess nilo(till);
    ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));
    const int first = ++number, second = ++number;
    const std::wstring a = L"s" + std::to_wstring(first), b = L"s" + std::to_wstring(second);
    const std::size_t before = till.Journal().size();

    ASSERT_TRUE(Drop(a + L".xml", Sale(first)));
    ASSERT_TRUE(PollUntil(kStartTimeoutMs, [&] { return CountPrefix(till.Journal(), before, c.pullAfter) > 0; }));
    ASSERT_TRUE(WriteBytes(till.CablePath(), "out"));
    ASSERT_TRUE(Drop(b + L".xml", Sale(second)));
    const std::wstring checking = a + L".xml satışının sonucu ÖKC ile kontrol ediliyor...";
    EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return CountLogLines(nilo, checking) == 1; })) << "not said";
    // Ticks with the register silent, each asking it again for its numbers: "nothing happened"
    // is not an idle timer. A tick runs to its end before the next, so the other sale, had one
    // of them started it, would be in the journal before the last of these questions.
    const std::size_t asked = CountPrefix(till.Journal(), before, "AR_get_zno(");
    EXPECT_TRUE(PollUntil(kStartTimeoutMs,
                          [&] { return CountPrefix(till.Journal(), before, "AR_get_zno(") >= asked + 3; }))
        << "the register was not asked again";
    EXPECT_EQ(CountPrefix(till.Journal(), before, "AR_begin_sale_receipt("), 1u) << "another sale started";
    EXPECT_TRUE(FileExists(DataPath(a + L".xml")));
    EXPECT_FALSE(Answered(a));
    EXPECT_FALSE(Answered(b));

    // The register looks at the cable file on every call; a delete may meet it open for a moment.
    ASSERT_TRUE(PollUntil(kSendTimeoutMs, [&] { return DeleteFileW(till.CablePath().c_str()) != FALSE; }));
    EXPECT_TRUE(PollUntil(kStartTimeoutMs, [&] { return Answered(a) && Answered(b); }));
    EXPECT_EQ(CountLogLines(nilo, checking), 1u) << "said more than once";
    EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));

    const auto completed = CompletedBySale(ReadLines(till.RollPath()));
    ASSERT_EQ(completed.count(first), c.completed ? 1u : 0u);
    if (c.completed) {
      EXPECT_EQ(ReadBytes(DataPath(a + L".done")),
                std::optional<std::string>(DoneFile(1, completed.at(first).front())));
    } else {
      EXPECT_EQ(ReadBytes(DataPath(a + L".fail")), std::optional<std::string>(Sale(first)));
    }
    ASSERT_EQ(completed.count(second), 1u);
    EXPECT_EQ(ReadBytes(DataPath(b + L".done")), std::optional<std::string>(DoneFile(1, completed.at(second).front())));
  }
}


// The point-of-sale application writes the same sale anew while the register is silent about
// it: the same bytes are the same sale, answered once with the register's word and printed
// once; the till sells again.
TEST_F(TruthE2eTest, TheSameBytesWrittenAgainWhileTheRegisterIsSilentAreOneReceiptAndOneAnswer) {
  ASSERT_NO_FATAL_FAILURE(Configure("delay AR_destroy_basket = 1500\r\n"));
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));
  const std::size_t before = till.Journal().size();
  ASSERT_TRUE(Drop(L"s1.xml", Sale(1)));
  ASSERT_TRUE(PollUntil(kStartTimeoutMs, [&] { return CountPrefix(till.Journal(), before, "AR_destroy_basket(") > 0; }));
  ASSERT_TRUE(WriteBytes(till.CablePath(), "out"));
  const std::wstring checking = L"s1.xml satışının sonucu ÖKC ile kontrol ediliyor...";
  ASSERT_TRUE(PollUntil(kSendTimeoutMs, [&] { return CountLogLines(nilo, checking) == 1; })) << "not said";

  ASSERT_TRUE(WriteBytes(DataPath(L"s1.xml"), Sale(1)));
  ASSERT_TRUE(WriteTimeAnHourLater(DataPath(L"s1.xml")));
  ASSERT_TRUE(PollUntil(kSendTimeoutMs, [&] { return DeleteFileW(till.CablePath().c_str()) != FALSE; }));
  ASSERT_TRUE(WaitForResult(L"s1.done")) << "log ends with " << Narrow(LastNonEmptyLogLine(nilo));
  EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return !FileExists(DataPath(L"s1.xml")); })) << "s1.xml left";

  ASSERT_TRUE(Drop(L"s2.xml", Sale(2)));
  ASSERT_TRUE(WaitForResult(L"s2.done"));
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
  EXPECT_EQ(CountPrefix(till.Journal(), before, "AR_begin_sale_receipt("), 2u) << "a sale printed twice";
  const auto completed = CompletedBySale(ReadLines(till.RollPath()));
  ASSERT_EQ(completed.count(1), 1u);
  ASSERT_EQ(completed.at(1).size(), 1u) << "two receipts for sale 1";
  EXPECT_EQ(ReadBytes(DataPath(L"s1.done")), std::optional<std::string>(DoneFile(1, completed.at(1).front())));
  ASSERT_EQ(completed.count(2), 1u);
  EXPECT_EQ(ReadBytes(DataPath(L"s2.done")), std::optional<std::string>(DoneFile(1, completed.at(2).front())));
}

}  // namespace
