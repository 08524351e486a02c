#pragma once
// One sale, read from its file, sent to the register as one fiscal receipt.
#include <vector>

#include "device/DeviceLibrary.h"

struct SaleRun;

// From opening the basket to closing it, for the sale in flight, read into run.Sale. The
// library keeps pointers into BasketItems until the basket is destroyed: they must outlive it.
// The close's answer, or the first refusal, goes into the sale in flight's failure.
void PrintReceipt(SaleRun& run, std::vector<TReceiptItem>& BasketItems);
