#pragma once
// What a run cut off in the middle of a sale leaves on the stand-in register, made straight
// through the library's calls.
#include <cstdio>

#include "device/DeviceLibrary.h"

// Opens a receipt of one item (water, 5.00, section 1) and sends the item; returns the basket.
inline int OpenReceiptOfOneItem(DeviceLibrary& device, const char* id) {
  const int basket = device.BeginSaleReceipt(id);
  TReceiptItem item{};
  std::snprintf(item.description, sizeof item.description, "Su");
  item.qty = 1;
  item.price = 5;
  item.section = 1;
  device.AddItemToBasket(id, basket, &item);
  device.PrintReceiptProductItems(id, basket);
  return basket;
}
