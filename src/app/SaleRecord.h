#pragma once
// The sale in flight, written down in the data folder so that a crash cannot leave a sale
// unanswered: which sale file is on the register, the register's numbers from before its
// first item, and answers already decided but not yet written.
//
// File NiloOKC.inflight, UTF-8, one entry per line, fields separated by a tab (a character
// no Windows file name holds):
//   sale<TAB>NAME                          the sale file on the register
//   numbers<TAB>HANDLE<TAB>ZNO<TAB>RECEIPTNO  read right after its receipt was opened
//   done<TAB>NAME<TAB>ZNO<TAB>RECEIPTNO    printed; its .done still to be written
//   fail<TAB>NAME                          not printed; its .fail still to be made
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/SaleRefusal.h"

// Never taken by the point-of-sale application: not *.xml, *.done or *.fail.
inline constexpr char16_t kSaleRecordName[] = u"NiloOKC.inflight";

struct RegisterNumbers {
  std::int32_t zno = 0;
  std::int32_t receiptno = 0;  // the last completed receipt
  bool operator==(const RegisterNumbers&) const = default;
};

struct SaleInFlight {
  std::u16string name;
  std::int32_t handle = 0;
  // Without numbers nothing was sent beyond the opening of the receipt.
  std::optional<RegisterNumbers> before;
  // Not written down: known only within this run.
  std::int32_t failure = 0;  // the first refusal of the sale, or the close's answer
  std::u16string refusalLine;  // why the sale file was refused, when it was
  std::optional<SaleRefusal> refusal;  // the same for the reason file
  bool checkingAnnounced = false;
  bool fromEarlierRun = false;  // found at start-up
};

struct PendingAnswer {
  std::u16string name;
  bool printed = false;
  RegisterNumbers numbers;  // of the printed receipt
  bool operator==(const PendingAnswer&) const = default;
};

struct SaleRecord {
  std::optional<SaleInFlight> sale;
  std::vector<PendingAnswer> answers;
  bool Empty() const { return !sale && answers.empty(); }
};

std::string SaleRecordBytes(const SaleRecord& record);
// Lines it cannot read are left out.
SaleRecord ParseSaleRecord(std::string_view bytes);
