#pragma once
// One sale file taken down the program's own sale road as a dry run: the file is copied into a
// work folder of the checker's own, ProcessNextSale picks it up there exactly as the running
// program would, and the stand-in register prints it on a paper roll. What the program answered
// (.done or .fail), why, its operation log and the roll are the finding.
#include <cstdint>
#include <string>
#include <vector>

#include "check/CheckHost.h"
#include "check/CheckOptions.h"
#include "exchange/SaleRefusal.h"
#include "exchange/SaleWarnings.h"

class Clock;
class CodePage;
class DeviceLibrary;
class FileSystem;
class Regional;
class XmlDom;
class Sha256;

struct CheckPorts {
  FileSystem& files;
  const CodePage& codePage;
  const Regional& regional;
  const Clock& clock;
  DeviceLibrary& device;  // bound to the stand-in register, never to a real one
  const XmlDom& xml;
  const Sha256& sha256;
};

// The stand-in register behind CheckPorts::device.
class CheckRegister {
 public:
  virtual ~CheckRegister() = default;
  // Starts the register over as a new one printing to the roll file at rollPath (a path in the
  // program's form); an empty path prints nowhere and lets go of the previous roll file.
  virtual void Reset(const std::u16string& rollPath) = 0;
};

// Ordered as the exit status: the worst finding of a run decides it.
enum class Verdict { Accepted = 0, Refused = 1, Unreadable = 2 };

struct CheckFinding {
  std::u16string path;        // as given, or folder + name
  Verdict verdict = Verdict::Unreadable;
  std::u16string answerName;  // the result file the program wrote ("s1.done", "s1.fail")
  std::int32_t zno = 0;
  std::int32_t receiptno = 0;
  std::string rule;             // empty when accepted; SaleRuleId or one of check_text's rules
  SaleRefusal refusal;          // element, record, text and expectation of that rule
  // The stable code the program gives this outcome ("FILE_REFUSED"); empty when accepted or
  // when the program never sees the file.
  std::string code;
  std::vector<SaleWarning> warnings;  // accepted but probably not meant
  std::vector<std::u16string> failureLines;  // what the program logs about the failure
  std::vector<std::u16string> notes;
  std::vector<std::u16string> log;
  std::vector<std::u16string> roll;
};

class SaleChecker {
 public:
  // workFolder: an existing, empty folder that belongs to the checker alone.
  SaleChecker(const CheckPorts& ports, CheckRegister& reg, std::u16string workFolder, const CheckOptions& options);

  CheckFinding Check(const std::u16string& path);
  // Deletes every file the dry runs left in the work folder.
  void CleanUp();

 private:
  void Analyse(CheckFinding& finding, const std::u16string& path) const;

  CheckPorts ports_;
  CheckHost host_;
  CheckRegister& register_;
  std::u16string work_;
  CheckOptions options_;
};

// The finding's share of the exit status; with `strict` a warning counts as a refusal.
int ExitStatus(const CheckFinding& finding, bool strict);

// The file name part of a path written with "\" or "/".
std::u16string PathFileName(const std::u16string& path);
// Ends in ".xml", letter case ignored: the names the program picks up.
bool HasSaleFileName(const std::u16string& name);
