#include <gtest/gtest.h>

#include <functional>

#include "sim/engine/SimConfig.h"

namespace {

using sim::Fn;
using sim::SimConfig;

bool HasNoteContaining(const SimConfig& config, std::string_view part) {
  for (const std::string& note : config.notes) {
    if (note.find(part) != std::string::npos) return true;
  }
  return false;
}

TEST(SimConfig, DefaultsAreASmallTurkishShop) {
  const SimConfig config = sim::ParseSimConfig("");
  EXPECT_EQ(config.vatRates, (std::array<double, 8>{0, 1, 8, 10, 18, 20, 0.5, 2.5}));
  EXPECT_EQ(config.sections[0].name, "GIDA");
  EXPECT_EQ(config.sections[2].name, "TEM\xDDZL\xDDK");  // Windows-1254 İ
  EXPECT_EQ(config.sections[7].name,
            "D\xDD\xD0"
            "ER");  // DİĞER
  for (const auto& section : config.sections) {
    EXPECT_GE(section.vatIndex, 1);
    EXPECT_LE(section.vatIndex, 8);
  }
  EXPECT_EQ(config.pairedAfter, 0);
  EXPECT_EQ(config.zno, 1);
  EXPECT_EQ(config.receiptno, 0);
  EXPECT_FALSE(config.zTaken);
  EXPECT_FALSE(config.adminPassword.has_value());
  EXPECT_EQ(config.paymentTimeout, 120);
  EXPECT_EQ(config.paymentTimeoutMin, 30);
  EXPECT_EQ(config.paymentTimeoutMax, 900);
  EXPECT_TRUE(config.journalPath.empty());
  EXPECT_TRUE(config.results.empty());
  EXPECT_TRUE(config.faults.empty());
  EXPECT_TRUE(config.notes.empty());
}

struct ConfigCase {
  const char* name;
  const char* text;
  std::function<void(const SimConfig&)> check;
};

TEST(SimConfig, ReadsEveryKey) {
  const ConfigCase cases[] = {
      {"paths keep their spaces", "journal = /tmp/a b/j.txt\nroll=/tmp/r.txt",
       [](const SimConfig& c) {
         EXPECT_EQ(c.journalPath, "/tmp/a b/j.txt");
         EXPECT_EQ(c.rollPath, "/tmp/r.txt");
       }},
      {"paired after polls", "paired_after = 3",
       [](const SimConfig& c) { EXPECT_EQ(c.pairedAfter, 3); }},
      {"never paired", "paired_after = never",
       [](const SimConfig& c) { EXPECT_FALSE(c.pairedAfter.has_value()); }},
      {"result", "result AR_start_service = -5",
       [](const SimConfig& c) { EXPECT_EQ(c.results.at(Fn::AR_start_service), -5); }},
      {"fault", "fault  AR_is_device_paired\t2 = -7",
       [](const SimConfig& c) {
         EXPECT_EQ(c.faults.at({Fn::AR_is_device_paired, 2}), -7);
       }},
      {"a later fault line wins", "fault AR_get_zno 1 = -2\nfault AR_get_zno 1 = -3",
       [](const SimConfig& c) {
         EXPECT_EQ(c.faults.at({Fn::AR_get_zno, 1}), -3);
       }},
      {"lost answer, delay, state and cable", "lost AR_destroy_basket 2 = -5\ndelay AR_payment_item = 250\n"
       "state = /tmp/s t.txt\nunplugged = /tmp/off",
       [](const SimConfig& c) {
         EXPECT_EQ(c.lost.at({Fn::AR_destroy_basket, 2}), -5);
         EXPECT_EQ(c.delaysMs.at(Fn::AR_payment_item), 250);
         EXPECT_EQ(c.statePath, "/tmp/s t.txt");
         EXPECT_EQ(c.unpluggedPath, "/tmp/off");
       }},
      {"vat", "vat 7 = 0.25\nvat 1 = 26",
       [](const SimConfig& c) {
         EXPECT_EQ(c.vatRates[6], 0.25);
         EXPECT_EQ(c.vatRates[0], 26);
       }},
      {"section in UTF-8 is stored in Windows-1254", "section 2 = ŞEKER ÜRÜNLERİ ; 3",
       [](const SimConfig& c) {
         EXPECT_EQ(c.sections[1].name,
                   "\xDE"
                   "EKER \xDCR\xDCNLER\xDD");
         EXPECT_EQ(c.sections[1].vatIndex, 3);
       }},
      {"the last semicolon splits name and VAT", "section 8 = A;B;4",
       [](const SimConfig& c) {
         EXPECT_EQ(c.sections[7].name, "A;B");
         EXPECT_EQ(c.sections[7].vatIndex, 4);
       }},
      {"a section may point outside the VAT table", "section 1 = X;9",
       [](const SimConfig& c) { EXPECT_EQ(c.sections[0].vatIndex, 9); }},
      {"a 32-byte section name", "section 5 = ABCDEFGHIJKLMNOPQRSTUVWXYZ012345;1",
       [](const SimConfig& c) { EXPECT_EQ(c.sections[4].name.size(), 32u); }},
      {"numbers", "zno = 7\nreceiptno = 41\nz_taken = 1\npayment_timeout = 200\nvoid_takes_number = 1",
       [](const SimConfig& c) {
         EXPECT_TRUE(c.voidTakesNumber);
         EXPECT_EQ(c.zno, 7);
         EXPECT_EQ(c.receiptno, 41);
         EXPECT_TRUE(c.zTaken);
         EXPECT_EQ(c.paymentTimeout, 200);
       }},
      {"keypad lines before an item", "keypad = /tmp/k.txt\nkeypad_before_item = 2",
       [](const SimConfig& c) {
         EXPECT_EQ(c.keypadPath, "/tmp/k.txt");
         EXPECT_EQ(c.keypadBeforeItem, 2);
       }},
      {"admin password", "admin_password = 4321",
       [](const SimConfig& c) { EXPECT_EQ(c.adminPassword, 4321); }},
      {"time-out range", "payment_timeout_range = 60 600",
       [](const SimConfig& c) {
         EXPECT_EQ(c.paymentTimeoutMin, 60);
         EXPECT_EQ(c.paymentTimeoutMax, 600);
       }},
      {"byte-order mark, CR LF, comments and blank lines",
       "\xEF\xBB\xBF# a comment\r\n\r\n   # indented comment\r\nzno = 9\r\n",
       [](const SimConfig& c) { EXPECT_EQ(c.zno, 9); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SimConfig config = sim::ParseSimConfig(c.text);
    EXPECT_TRUE(config.notes.empty()) << config.notes.front();
    c.check(config);
  }
}

struct SkippedCase {
  const char* name;
  const char* text;
  const char* note;  // part of the note the line leaves
};

TEST(SimConfig, SkipsBadLinesWithANoteAndKeepsTheDefault) {
  const SkippedCase cases[] = {
      {"unknown key", "colour = blue", "config line 1: unknown key \"colour\""},
      {"known key with extra words", "zno 2 = 5", "unknown key \"zno 2\""},
      {"no equals sign", "zno 5", "no '='"},
      {"unknown function", "result AR_fly = -1", "unknown function \"AR_fly\""},
      {"strerror cannot be given a code", "result AR_strerror = -1", "AR_strerror"},
      {"fault call 0", "fault AR_get_zno 0 = -1", "call number"},
      {"fault without a code", "fault AR_get_zno 1 = x", "bad value for fault"},
      {"lost call 0", "lost AR_destroy_basket 0 = -5", "lost call number"},
      {"negative delay", "delay AR_payment_item = -1", "bad value for delay"},
      {"delay beyond a minute", "delay AR_payment_item = 60001", "bad value for delay"},
      {"negative polls", "paired_after = -1", "bad value for paired_after"},
      {"keypad before item 0", "keypad_before_item = 0", "bad value for keypad_before_item"},
      {"keypad before no number", "keypad_before_item = second", "bad value for keypad_before_item"},
      {"vat slot 9", "vat 9 = 1", "vat number"},
      {"negative rate", "vat 1 = -1", "bad value for vat"},
      {"rate with a comma", "vat 1 = 0,5", "bad value for vat"},
      {"section slot 0", "section 0 = A;1", "section number"},
      {"section without VAT", "section 1 = GIDA", "bad value for section"},
      {"section name outside the code page", "section 1 = 中文;1", "outside Windows-1254"},
      {"section name of 33 bytes", "section 1 = ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456;1",
       "longer than 32"},
      {"z_taken yes", "z_taken = yes", "bad value for z_taken"},
      {"void_takes_number yes", "void_takes_number = yes", "bad value for void_takes_number"},
      {"range upside down", "payment_timeout_range = 600 60", "payment_timeout_range"},
      {"range of one number", "payment_timeout_range = 600", "payment_timeout_range"},
      {"number with trailing text", "zno = 5x", "bad value for zno"},
      {"number out of range", "receiptno = 99999999999", "bad value for receiptno"},
  };
  const SimConfig defaults;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SimConfig config = sim::ParseSimConfig(c.text);
    ASSERT_EQ(config.notes.size(), 1u);
    EXPECT_NE(config.notes[0].find(c.note), std::string::npos) << config.notes[0];
    EXPECT_EQ(config.vatRates, defaults.vatRates);
    EXPECT_EQ(config.sections[0].name, defaults.sections[0].name);
    EXPECT_EQ(config.zno, defaults.zno);
    EXPECT_EQ(config.receiptno, defaults.receiptno);
    EXPECT_EQ(config.pairedAfter, defaults.pairedAfter);
    EXPECT_EQ(config.paymentTimeoutMin, defaults.paymentTimeoutMin);
    EXPECT_TRUE(config.results.empty());
    EXPECT_TRUE(config.faults.empty());
    EXPECT_TRUE(config.lost.empty());
    EXPECT_TRUE(config.delaysMs.empty());
    EXPECT_FALSE(config.keypadBeforeItem.has_value());
  }
}

TEST(SimConfig, NotesNameTheLineAndGoOnWithTheNextOne) {
  const SimConfig config = sim::ParseSimConfig("zno = 4\nbogus = 1\nreceiptno = 8\n");
  ASSERT_EQ(config.notes.size(), 1u);
  EXPECT_TRUE(HasNoteContaining(config, "config line 2:"));
  EXPECT_EQ(config.zno, 4);
  EXPECT_EQ(config.receiptno, 8);
}

TEST(SimConfig, ABadAdminPasswordIsNotRepeatedInTheNote) {
  const SimConfig config = sim::ParseSimConfig("admin_password = 98765x");
  ASSERT_EQ(config.notes.size(), 1u);
  EXPECT_EQ(config.notes[0].find("98765"), std::string::npos) << config.notes[0];
  EXPECT_FALSE(config.adminPassword.has_value());
}

}  // namespace
