#pragma once
// The sale in flight, written down in the data folder so that a crash cannot leave a sale
// unanswered: which sale file is on the register, the register's numbers from before its
// first item, and answers already decided but not yet written.
//
// File NiloOKC.inflight, UTF-8, one entry per line, fields separated by a tab (a character
// no Windows file name holds):
//   sale<TAB>NAME                          the sale file on the register
//   numbers<TAB>HANDLE<TAB>ZNO<TAB>RECEIPTNO  read right after its receipt was opened
//   undecided<TAB>WHY[<TAB>ZNO<TAB>RECEIPTNO]  the numbers cannot tell; the operator decides.
//                                          The numbers are what the register showed then.
//   done<TAB>NAME<TAB>ZNO<TAB>RECEIPTNO    printed; its .done still to be written
//   fail<TAB>NAME                          not printed; its .fail still to be made
//   file<TAB>SIZE<TAB>WRITETIME            the sale file of the entry above (sale, done or
//                                          fail) as it was when taken; a file written later
//                                          under the same name is another sale
// Readers skip keys they do not know, so a record stays readable by the program before.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/SaleRefusal.h"
#include "port/FileProbe.h"

// Never taken by the point-of-sale application: not *.xml, *.done or *.fail.
inline constexpr char16_t kSaleRecordName[] = u"NiloOKC.inflight";

struct RegisterNumbers {
  std::int32_t zno = 0;
  std::int32_t receiptno = 0;  // the last completed receipt
  bool operator==(const RegisterNumbers&) const = default;
};

// Why the register's numbers cannot tell whether the receipt came out.
enum class Doubt {
  DayClosed,      // the Z number changed
  Jumped,         // the receipt number moved by more than one
  WentBack,       // the receipt number went back
  RecordDamaged,  // the record of the sale could not be read whole
  Silent,         // the register has not given its numbers for a long time
};

struct Undecided {
  Doubt why = Doubt::Silent;
  std::optional<RegisterNumbers> seen;  // the register's numbers when it became undecided
  bool operator==(const Undecided&) const = default;
};

struct SaleInFlight {
  std::u16string name;
  std::int32_t handle = 0;
  // Without numbers nothing was sent beyond the opening of the receipt.
  std::optional<RegisterNumbers> before;
  std::optional<FileStamp> file;  // the sale file when it was taken
  std::optional<Undecided> undecided;
  // Not written down: known only within this run.
  std::int32_t failure = 0;  // the first refusal of the sale, or the close's answer
  std::u16string refusalLine;  // why the sale file was refused, when it was
  std::optional<SaleRefusal> refusal;  // the same for the reason file
  bool checkingAnnounced = false;
  bool undecidedSaid = false;  // in this run's log
  bool fromEarlierRun = false;  // found at start-up
  std::optional<std::int64_t> silentSinceMs;  // the register has not answered since
  std::optional<RegisterNumbers> lastSeen;    // what the register answered last
};

struct PendingAnswer {
  std::u16string name;
  bool printed = false;
  RegisterNumbers numbers;  // of the printed receipt
  std::optional<FileStamp> file;
  bool operator==(const PendingAnswer&) const = default;
};

struct SaleRecord {
  std::optional<SaleInFlight> sale;
  std::vector<PendingAnswer> answers;
  // A line of a known kind could not be read: what it said is unknown.
  bool damaged = false;
  bool Empty() const { return !sale && answers.empty(); }
};

std::string SaleRecordBytes(const SaleRecord& record);
// A line it cannot read marks the record damaged; a sale it names is then undecided.
SaleRecord ParseSaleRecord(std::string_view bytes);
