#pragma once
// The sale in flight, written down in the data folder so that a crash cannot leave a sale
// unanswered: which sale file is on the register, the register's numbers from before its
// first item, and answers already decided but not yet written.
//
// File NiloOKC.inflight, UTF-8, one entry per line ending in CR LF, fields separated by a tab
// (a character no Windows file name holds):
//   nilo-inflight<TAB>2                    first line: the format
//   sale<TAB>NAME                          the sale file on the register
//   numbers<TAB>HANDLE<TAB>ZNO<TAB>RECEIPTNO  read right after its receipt was opened
//   voided                                 the operator voided a receipt while it was on
//                                          the register: its numbers can no longer tell
//   undecided<TAB>WHY[<TAB>ZNO<TAB>RECEIPTNO]  the numbers cannot tell; the operator decides.
//                                          The numbers are what the register showed then.
//   ask<TAB>NAME                           a file the operator decides after the sale above
//                                          (a damaged record left no other way to know)
//   void                                   a receipt may be left open on the register: voided
//                                          once the files to ask about are decided
//   done<TAB>NAME<TAB>ZNO<TAB>RECEIPTNO    printed; its .done still to be written
//   fail<TAB>NAME                          not printed; its .fail still to be made
//   file<TAB>SIZE<TAB>WRITETIME            the sale file of the entry above (sale, ask, done
//                                          or fail) as it was when taken
//   sha256<TAB>HEX                         the digest of its bytes, after its file line: the
//                                          same bytes written again are the same sale, other
//                                          bytes under the name are another sale. Without it
//                                          (records of earlier versions) size and write time
//                                          decide
//   written                                after a done entry: its .done is on the disk, only
//                                          the sale file is still to be removed
//   crc32<TAB>XXXXXXXX                     last line: CRC-32 of every byte before it, in hex
// A power cut on a disk that does not keep its promises can leave the file empty, cut short or
// filled with NUL bytes: without its last line, or with a checksum that does not match, the
// record is damaged and nothing in it is believed. Readers skip keys they do not know. A record
// without the format line is one written before it existed and is read the old way.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/SaleRefusal.h"
#include "port/FileProbe.h"
#include "port/Sha256.h"

// Never taken by the point-of-sale application: not *.xml, *.done or *.fail.
inline constexpr char16_t kSaleRecordName[] = u"NiloOKC.inflight";

// A sale file as it was taken.
struct TakenFile {
  FileStamp stamp;
  std::optional<Sha256Digest> digest;  // unknown in records of earlier versions
  bool operator==(const TakenFile&) const = default;
};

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
  Voided,         // moved by one, but a void of ours may have taken that number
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
  std::optional<TakenFile> file;  // the sale file when it was taken
  // Other bytes were found under the name at start-up: that file is one present at start, and
  // this sale's answer has no file to go on.
  bool fileReplacedAtStart = false;  // not written down
  std::optional<Undecided> undecided;
  // A void was sent while it was on the register; registers differ on whether a voided
  // receipt takes a number.
  bool voidSent = false;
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
  std::optional<TakenFile> file;
  // The .done is written; a retry only removes the sale file, so an answer the point-of-sale
  // application has already taken away never comes back.
  bool written = false;
  // A file left from before the start: no sale of the day, so not in the status file's counts.
  bool leftFromBefore = false;
  bool operator==(const PendingAnswer&) const = default;
};

// A sale file the operator decides, one after the other, since a damaged record cannot say
// which of them was on the register.
struct FileToAsk {
  std::u16string name;
  std::optional<TakenFile> file;
  bool operator==(const FileToAsk&) const = default;
};

struct SaleRecord {
  std::optional<SaleInFlight> sale;
  std::vector<FileToAsk> toAsk;
  bool voidOwed = false;
  std::vector<PendingAnswer> answers;
  // The record could not be read whole: nothing in it is believed, the rest is empty.
  bool damaged = false;
  bool Empty() const { return !sale && toAsk.empty() && !voidOwed && answers.empty(); }
};

// Kept beside the record when it is found damaged, for support.
inline constexpr char16_t kDamagedRecordName[] = u"NiloOKC.inflight.damaged";

std::string SaleRecordBytes(const SaleRecord& record);
// Damaged (and nothing else) when the bytes are empty, hold a NUL byte, lack the checksum line
// or fail it, hold a line of a known kind that cannot be read, or name a file that is not a
// plain sale file name in the data folder. A byte-order mark is skipped.
SaleRecord ParseSaleRecord(std::string_view bytes);
// A name the point-of-sale application may give a sale file: ends in ".xml", no folder.
bool IsPlainSaleFileName(std::u16string_view name);
