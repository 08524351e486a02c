#include <gtest/gtest.h>

#include "device/DeviceLibrary.h"

TEST(DeviceLibrary, WithoutALibraryEveryCallFailsAndTheErrorTextSaysWhy) {
  DeviceLibrary none;
  EXPECT_FALSE(none.Available());
  double rate = 7;
  EXPECT_EQ(none.ConfigAddSerialInterface("COM3"), kLibraryUnavailable);
  EXPECT_EQ(none.GetVatRate("X", 1, &rate), kLibraryUnavailable);
  EXPECT_EQ(rate, 7);
  EXPECT_EQ(none.StrError(-5), u"Cihaz kütüphanesi yüklenemedi");
}

TEST(DeviceLibrary, ATableWithAMissingFunctionIsUnavailable) {
  ArApi api;  // all null
  EXPECT_FALSE(DeviceLibrary(api).Available());
}
