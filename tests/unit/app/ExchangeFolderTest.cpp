// Which entries of the DataFolder count as sale files, and when the poll lists the folder.
#include <gtest/gtest.h>

#include "app/AppContext.h"
#include "app/sale/ExchangeFolder.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeFolderWatch.h"
#include "fakes/FakeHost.h"
#include "fakes/FakeView.h"
#include "fakes/MemoryFileSystem.h"
#include "posix/Cp1254CodePage.h"
#include "posix/FixedRegional.h"
#include "posix/LibXmlDom.h"
#include "posix/OpenSslSha256.h"

namespace {

// A folder whose listing answers what a test sets, as the system answers a mask: Windows and
// Wine also match "*.xml" against generated short names ("h1.xmltmp" is "H1~1.XML").
class ListedFolder : public MemoryFileSystem {
 public:
  FileListing ListFilesChecked(const std::u16string&, const std::u16string&) const override {
    ++listings;
    return {true, names, {}};
  }
  std::vector<std::u16string> names;
  mutable int listings = 0;
};

struct Poll {
  FakeView view;
  ListedFolder files;
  Cp1254CodePage codePage;
  FixedRegional regional = FixedRegional::Turkish();
  FakeClock clock{100000};
  FakeHost host;
  DeviceLibrary device;
  LibXmlDom xml;
  OpenSslSha256 sha256;
  FakeFolderWatch watch;
  AppContext ctx{Ports{view, files, codePage, regional, clock, host, device, xml, watch, sha256}};
  ExchangeFolder folder;

  Poll() { ctx.DataFolder = u"C:\\Kasa\\Sync\\KASA1.kasiyer"; }

  // One look that finds nothing, leaving the poll settled.
  void Settle() {
    ASSERT_EQ(folder.NextSaleFile(ctx), u"");
    ASSERT_FALSE(folder.LookState().due);
  }
};

TEST(ExchangeFolder, OnlyFilesWhoseLongNameEndsInXmlAreSaleFiles) {
  const struct {
    std::u16string name;
    bool sale;
  } cases[] = {
      {u"h1.xmltmp", false},             // matched through its short name H1~1.XML
      {u"LongSaleName2026.XML1", false},  // LONGSA~1.XML
      {u"s1.xml.part", false},
      {u"s1xml", false},
      {u"s1.xml", true},
      {u"S1.XML", true},
      {u"a.b.Xml", true},
      {u".xml", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
    Poll poll;
    poll.files.names = {c.name};
    EXPECT_EQ(poll.folder.NextSaleFile(poll.ctx), c.sale ? c.name : u"");
    // Nor does a name that is no sale file become seen at start-up.
    Poll start;
    start.files.names = {c.name};
    start.folder.MarkPresentSaleFilesSeen(start.ctx);
    EXPECT_EQ(start.ctx.Seen.Contains(c.name), c.sale);
  }
}

TEST(ExchangeFolder, ATemporaryNameRenamedToXmlIsPickedOnce) {
  Poll poll;
  poll.files.names = {u"x.xmltmp"};
  poll.folder.MarkPresentSaleFilesSeen(poll.ctx);
  EXPECT_EQ(poll.folder.NextSaleFile(poll.ctx), u"");
  poll.files.names = {u"x.xml"};
  EXPECT_EQ(poll.folder.NextSaleFile(poll.ctx), u"x.xml");
  EXPECT_EQ(poll.folder.NextSaleFile(poll.ctx), u"");
}

TEST(ExchangeFolder, WithoutAReportedChangeTheFolderIsListedOnlyEveryFewSeconds) {
  Poll poll;
  poll.watch.quiet = true;
  ASSERT_NO_FATAL_FAILURE(poll.Settle());
  const int settled = poll.files.listings;
  for (int tick = 0; tick < 2; ++tick) {
    poll.clock.Advance(1000);
    EXPECT_EQ(poll.folder.NextSaleFile(poll.ctx), u"");
  }
  EXPECT_EQ(poll.files.listings, settled) << "listed although nothing changed";

  poll.clock.Advance(1000);  // three seconds since the last listing
  EXPECT_EQ(poll.folder.NextSaleFile(poll.ctx), u"");
  EXPECT_EQ(poll.files.listings, settled + 1) << "no periodic listing";

  // A reported change is looked at on the next tick.
  poll.files.names = {u"s1.xml"};
  poll.watch.Signal();
  EXPECT_EQ(poll.folder.NextSaleFile(poll.ctx), u"s1.xml");
  EXPECT_TRUE(poll.folder.LookState().watchTrusted);
}

TEST(ExchangeFolder, AfterAPickOrAFileStillBeingWrittenTheNextLookListsAgain) {
  Poll poll;
  poll.watch.quiet = true;
  ASSERT_NO_FATAL_FAILURE(poll.Settle());
  poll.files.names = {u"a.xml", u"b.xml"};
  poll.files.SetOpenForWriting(poll.ctx.DataPath(u"b.xml"), true);
  poll.watch.Signal();
  EXPECT_EQ(poll.folder.NextSaleFile(poll.ctx), u"a.xml");
  // Its closing may go unreported; no change signalled from here on.
  EXPECT_EQ(poll.folder.NextSaleFile(poll.ctx), u"");
  poll.files.SetOpenForWriting(poll.ctx.DataPath(u"b.xml"), false);
  EXPECT_EQ(poll.folder.NextSaleFile(poll.ctx), u"b.xml");
  EXPECT_TRUE(poll.folder.LookState().watchTrusted);
}

TEST(ExchangeFolder, AWatchThatMissedAFileIsNotTrustedAgain) {
  Poll poll;
  poll.watch.quiet = true;
  ASSERT_NO_FATAL_FAILURE(poll.Settle());
  poll.files.names = {u"a.xml"};  // written without a notification
  poll.clock.Advance(3000);
  EXPECT_EQ(poll.folder.NextSaleFile(poll.ctx), u"a.xml");
  EXPECT_FALSE(poll.folder.LookState().watchTrusted);
  ASSERT_NO_FATAL_FAILURE(poll.Settle());

  const int before = poll.files.listings;
  poll.clock.Advance(1000);
  EXPECT_EQ(poll.folder.NextSaleFile(poll.ctx), u"");
  EXPECT_EQ(poll.files.listings, before + 1) << "an untrusted watch must not skip the listing";
}

TEST(ExchangeFolder, AClockSetBackListsAtOnce) {
  Poll poll;
  poll.watch.quiet = true;
  ASSERT_NO_FATAL_FAILURE(poll.Settle());
  const int before = poll.files.listings;
  poll.clock.Advance(-60000);
  EXPECT_EQ(poll.folder.NextSaleFile(poll.ctx), u"");
  EXPECT_EQ(poll.files.listings, before + 1);
}

}  // namespace
