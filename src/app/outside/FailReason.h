#pragma once
// Why a sale was answered with .fail, in a file a program can read: <name>.fail.txt beside
// the .fail, written before the .fail appears. The stable code says what happened, the retry
// flag whether sending the same file again can succeed.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "device/DeviceLibrary.h"
#include "exchange/SaleRefusal.h"
#include "app/outside/KeyValueFile.h"

enum class FailCode {
  FileUnreadable,        // the file could not be read or parsed
  FileRefused,           // a reader rule refused the file
  InvoiceNumberInvalid,  // the invoice number has no usable sequence number
  DeviceRefused,         // the register refused a call of the sale
  NotCompleted,          // the register answered but completed no receipt
  Interrupted,           // the sale was cut off before the register completed it
  RecordNotWritten,      // the sale record could not be written in the data folder
  ProgramError,          // an unexpected error of ours
  PresentAtStart,        // the file was there before the program started; not printed
  OperatorNotPrinted,    // the operator confirmed that the receipt did not come out
};

// Every code, in the order the format page lists them.
inline constexpr FailCode kFailCodes[] = {
    FailCode::FileUnreadable, FailCode::FileRefused,      FailCode::InvoiceNumberInvalid,
    FailCode::DeviceRefused,  FailCode::NotCompleted,     FailCode::Interrupted,
    FailCode::RecordNotWritten, FailCode::ProgramError,   FailCode::PresentAtStart,
    FailCode::OperatorNotPrinted};

// "FILE_REFUSED", ...: ASCII, never changed once published.
std::string_view FailCodeId(FailCode code);
// Whether a file failing with the code fails the same way when sent again; a fault of the
// moment (connection, a crash, the register's state) may pass. DEVICE_REFUSED is decided per
// sale: permanent once the receipt was open.
bool PermanentByCode(FailCode code);
// The reason a failure of our own (kOwnFailures, SaleErrors.h) carries in the log's failure
// line; nullopt for a register's code, which the register's own text explains.
std::optional<std::u16string_view> OwnFailureText(std::int32_t lastError);
// The code of an id FailCodeId gives; nullopt for any other text.
std::optional<FailCode> FailCodeOfId(std::string_view id);

struct FailReason {
  FailCode code = FailCode::ProgramError;
  std::optional<std::int32_t> deviceCode;  // the register's own code, when it refused
  std::u16string deviceText;
  std::u16string message;                  // the failure text as the log shows it
  std::optional<SaleRefusal> refusal;      // the reader's rule, when it refused the file
  bool permanent = false;                  // the same file fails the same way again ("Kalici")
};

// The reason of a sale that ended with lastError; the message is its failure text.
// receiptOpened: the register gave the receipt a handle before it refused.
FailReason SaleFailReason(DeviceLibrary& device, std::int32_t lastError, const std::optional<SaleRefusal>& refusal,
                          const std::u16string& message, bool receiptOpened);
// A reason raised outside the register's answers (present at start, the operator's decision).
inline FailReason PlainFailReason(FailCode code, std::u16string message) {
  return FailReason{code, std::nullopt, {}, std::move(message), std::nullopt, PermanentByCode(code)};
}

// The lines of the reason file, keys in their fixed order, those that do not apply left out.
KeyValues FailReasonLines(const FailReason& reason);

// Reasons of sales whose .fail is still to be made, by sale file name.
using FailReasons = std::map<std::u16string, FailReason>;
