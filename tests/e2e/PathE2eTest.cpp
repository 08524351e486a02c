// Sale files in a data folder near the path limit, and sale files named like devices: each is
// printed once and answered like any other. The test reaches these files through "\\?\" paths.
#include <gtest/gtest.h>

#include "PairedTill.h"

namespace {

using namespace paired;

std::wstring Extended(const std::wstring& path) { return L"\\\\?\\" + path; }

TEST(PathE2eTest, SalesNamedLikeDevicesInADataFolderNearThePathLimitGetTheirAnswers) {
  Till till;
  ASSERT_TRUE(till.Ready()) << Narrow(till.Error());
  // The data folder is named after the user: a long name makes a folder of 250 characters,
  // so the record and the answers pass 260.
  const std::wstring prefix = till.ExeFolder() + Till::kComputerName + L".";
  ASSERT_LT(prefix.size(), 200u);
  const std::wstring user = L"kasiyer" + std::wstring(250 - prefix.size() - 7, L'k');
  const std::wstring folder = prefix + user;
  ASSERT_EQ(folder.size(), 250u);
  ASSERT_TRUE(CreateDirectoryW(Extended(folder).c_str(), nullptr));
  const std::wstring path = folder + L"\\";
  const std::string settings = std::string("3\r\n") + kDeviceId + "\r\n1\r\n120\r\n0\r\n\r\n";
  ASSERT_TRUE(WriteBytes(Extended(path + L"NiloOKC.ini"), settings));

  NiloProcess nilo(till);
  nilo.SetEnvironment(L"USERNAME", user);
  ASSERT_NO_FATAL_FAILURE(StartAndWait(nilo));
  ASSERT_NO_FATAL_FAILURE(WaitForPairingStatus(nilo, kStartTimeoutMs));
  ASSERT_TRUE(FileExists(Extended(path + L"init.done"))) << Narrow(LastNonEmptyLogLine(nilo));

  const std::wstring names[] = {L"Satis1", L"CON", L"NUL", L"AUX"};
  for (const std::wstring& name : names) {
    SCOPED_TRACE(Narrow(name));
    const std::wstring sale = Extended(path + name + L".xml");
    const std::wstring staging = Extended(path + name + L".xml.part");
    ASSERT_TRUE(WriteBytes(staging, Example("01-plain-sale.xml")));
    ASSERT_TRUE(MoveFileW(staging.c_str(), sale.c_str()));
    ASSERT_TRUE(WaitForFile(Extended(path + name + L".done"), kStartTimeoutMs)) << Narrow(LastNonEmptyLogLine(nilo));
    EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return !FileExists(sale); })) << "the sale file is still there";
    EXPECT_FALSE(FileExists(Extended(path + name + L".fail")));
  }
  // One receipt for each, in the order they were dropped.
  for (int receipt = 1; receipt <= 4; ++receipt) {
    const std::wstring done = Extended(path + names[receipt - 1] + L".done");
    EXPECT_EQ(ReadBytes(done).value_or("(unreadable)"), DoneFile(1, receipt)) << Narrow(names[receipt - 1]);
  }
  EXPECT_EQ(CountCalls(till.Journal(), "AR_begin_sale_receipt"), 4u);
  EXPECT_EQ(nilo.ExitByRequest(), std::optional<DWORD>(0));
}

}  // namespace
