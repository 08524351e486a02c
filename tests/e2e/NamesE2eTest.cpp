// How the real program treats the names in its folder: exactly as on disk, blanks included;
// init.xml and NiloOKC*.xml are never sales; a file written the moment the program starts is a
// sale like any other.
#include "PairedTill.h"

namespace {

using namespace paired;

class NamesE2eTest : public PairedTillTest {};

const std::wstring kKept = L" satış dosyası olarak alınmadı: init.xml ve NiloOKC ile başlayan adlar programa "
                           L"ayrılmıştır; satışı başka bir adla gönderin.";

TEST_F(NamesE2eTest, BlanksArePartOfTheNameAndAnotherSalesAnswerIsLeftAlone) {
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));
  const std::string otherAnswer = DoneFile(3, 9);
  ASSERT_TRUE(WriteBytes(DataPath(L"s1.done"), otherAnswer));

  ASSERT_TRUE(Drop(L" s1.xml", Example("01-plain-sale.xml")));
  ASSERT_TRUE(WaitForResult(L" s1.done"));
  EXPECT_EQ(ReadBytes(DataPath(L"s1.done")), std::optional<std::string>(otherAnswer))
      << "the answer of another sale was removed";
  EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return !FileExists(DataPath(L" s1.xml")); }));
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
}

TEST_F(NamesE2eTest, NamesKeptForTheProgramAreNeverPrintedAndThePairingsAnswerStands) {
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));
  const std::optional<std::string> published = ReadBytes(DataPath(L"init.done"));
  ASSERT_TRUE(published);

  for (const wchar_t* name : {L"init.xml", L"NiloOKC-deneme.xml"}) {
    SCOPED_TRACE(Narrow(name));
    ASSERT_TRUE(Drop(name, Example("01-plain-sale.xml")));
    EXPECT_TRUE(PollUntil(kStartTimeoutMs, [&] { return CountLogLines(nilo, name + kKept) == 1; }));
  }
  // A sale after them is taken: the looks that passed them over have been made.
  ASSERT_TRUE(Drop(L"s1.xml", Example("01-plain-sale.xml")));
  ASSERT_TRUE(WaitForResult(L"s1.done"));
  EXPECT_EQ(CountCalls(till.Journal(), "AR_begin_sale_receipt"), 1u);
  EXPECT_EQ(ReadBytes(DataPath(L"init.done")), published) << "the published tables were replaced";
  EXPECT_FALSE(FileExists(DataPath(L"init.fail")));
  EXPECT_TRUE(FileExists(DataPath(L"init.xml")));
  EXPECT_TRUE(FileExists(DataPath(L"NiloOKC-deneme.xml")));
  EXPECT_FALSE(FileExists(DataPath(L"NiloOKC-deneme.done")));
  EXPECT_EQ(CountLogLines(nilo, std::wstring(L"init.xml") + kKept), 1u) << "said more than once";
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
}

// A point-of-sale application that starts the program and sends its first sale at once.
TEST_F(NamesE2eTest, ASaleWrittenTheMomentTheProgramStartsIsPrinted) {
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  ASSERT_TRUE(WriteBytes(DataPath(L"onceki.xml"), Example("01-plain-sale.xml")));
  NiloProcess nilo(till);
  std::wstring error;
  ASSERT_TRUE(nilo.Start(&error)) << Narrow(error);
  ASSERT_TRUE(Drop(L"ilk.xml", Example("01-plain-sale.xml")));
  ASSERT_TRUE(nilo.WaitForWindow(NormalCaption(), kStartTimeoutMs));
  ASSERT_TRUE(WaitForResult(L"ilk.done")) << "a sale written after the start was taken as one left from before";
  ASSERT_TRUE(WaitForResult(L"onceki.fail"));
  EXPECT_NE(ReadBytes(DataPath(L"onceki.fail.txt")).value_or("").find("Kod=PRESENT_AT_START"), std::string::npos);
  EXPECT_EQ(CountCalls(till.Journal(), "AR_begin_sale_receipt"), 1u);
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
}

}  // namespace
