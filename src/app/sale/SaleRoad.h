#pragma once
// The road of the sale files: the poll's pass, the settling of what an earlier run left, and
// what must be kept from one sale to the next.
#include <vector>

#include "device/DeviceLibrary.h"
#include "app/sale/ExchangeFolder.h"
#include "app/sale/SaleResult.h"

struct AppContext;
struct SaleRun;

class SaleRoad {
 public:
  explicit SaleRoad(AppContext& ctx) : ctx_(ctx) {}

  // One pass of the poll: while a sale is in flight it is asked about again and nothing else
  // starts; otherwise the next unseen sale file is picked, printed and answered. Nothing
  // thrown leaves it. What the pass decided, or the sale it leaves open.
  SaleResult ProcessNextSale();

  // At start-up, before the register is paired, and on later ticks until it could be done
  // (EarlierRun.h). True once done.
  bool SettleFilesOfEarlierRun();

  // After a successful pairing: the sale the last run left on the register is decided by the
  // register's numbers (or the operator), and answers still owed are written. Nothing thrown
  // here leaves it; Busy is as it was before.
  void SettleSaleOnStart();

 private:
  // Takes the file, prints it and answers it; what it decided goes into run.result. What it
  // throws is the caller's to abort.
  void HandleSale(SaleRun& run, const std::u16string& name);
  SaleResult SettleEarlierSales(bool atStart);
  SaleResult Leaving(SaleResult result) const;

  AppContext& ctx_;
  ExchangeFolder folder_;
  // The library keeps pointers to a basket's items until the basket is destroyed, and a sale
  // cut off by an error of ours never destroys its basket: the items are kept for the life of
  // the program and refilled by the next sale.
  std::vector<TReceiptItem> BasketItems;
};
