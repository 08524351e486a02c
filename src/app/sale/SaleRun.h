#pragma once
// One pass of the sale road over one sale: what it read, what the register answered, and what
// it decided. Made for each sale (and for each decision about the sale in flight); what must
// outlive it is the road's (SaleRoad.h) or the process's (AppContext.h).
#include <cstdint>
#include <string>

#include "common/TextLines.h"
#include "exchange/SaleRecords.h"
#include "app/sale/SaleResult.h"

struct AppContext;

struct SaleRun {
  explicit SaleRun(AppContext& context) : ctx(context) {}

  AppContext& ctx;
  SaleRecords Sale;
  TextLines XmlRows;
  // The basket handle from the receipt's opening, then each call's answer.
  std::int32_t DeviceStatus = 0;
  std::int32_t LastError = 0;
  // The layout and footer note as they were when the sale started: a change on the settings
  // page holds from the next receipt.
  bool SaleDetailed = false;
  std::u16string SaleFooterNote;
  // What the wrap-up logs: the three lines of the .done, or the failure text.
  TextLines ResultLines;
  SaleResult result;
};
