#include "check/CheckReport.h"

#include <cstdio>

#include "check/CheckTexts.h"
#include "common/Utf.h"

namespace {

std::string U8(std::u16string_view text) { return Utf16ToUtf8(text); }

const char16_t* LayoutName(bool detailed) {
  return detailed ? check_text::kLayoutDetailed : check_text::kLayoutBasic;
}

const char16_t* VerdictText(Verdict verdict) {
  switch (verdict) {
    case Verdict::Accepted: return check_text::kAccepted;
    case Verdict::Refused: return check_text::kRefused;
    case Verdict::Unreadable: break;
  }
  return check_text::kUnreadable;
}

const char* VerdictId(Verdict verdict) {
  switch (verdict) {
    case Verdict::Accepted: return "kabul";
    case Verdict::Refused: return "red";
    case Verdict::Unreadable: break;
  }
  return "okunamadi";
}

// Trailing empty lines (the log's gap after an operation) are left out.
void Indented(std::string& out, const char16_t* title, const std::vector<std::u16string>& lines) {
  std::size_t end = lines.size();
  while (end > 0 && lines[end - 1].empty()) --end;
  if (end == 0) return;
  out += U8(title) + "\n";
  for (std::size_t i = 0; i < end; ++i) out += "  " + U8(lines[i]) + "\n";
}

// The element's text as the report shows it, quoted, or the missing-element mark.
std::string ShownElementText(const std::optional<std::u16string>& text) {
  return text ? "\"" + U8(ShownText(*text)) + "\"" : U8(check_text::kMissingElement);
}

void WarningLines(std::string& out, const std::vector<SaleWarning>& warnings) {
  for (const SaleWarning& w : warnings) {
    out += U8(check_text::kWarning) + std::string(SaleWarningId(w.kind)) + "\n";
    out += "  " + U8(check_text::kElement) + U8(w.element) + "\n";
    if (w.record > 0) out += "  " + U8(check_text::kRecord) + std::to_string(w.record) + "\n";
    if (w.text) out += "  " + U8(check_text::kText) + ShownElementText(w.text) + "\n";
    out += "  " + U8(check_text::kExpected) + U8(w.expected) + "\n";
  }
}

std::string JsonWarnings(const std::vector<SaleWarning>& warnings) {
  std::string out = "[";
  for (std::size_t i = 0; i < warnings.size(); ++i) {
    const SaleWarning& w = warnings[i];
    if (i > 0) out += ',';
    out += "{\"ad\":\"" + std::string(SaleWarningId(w.kind)) + "\",\"oge\":" + JsonString(w.element) +
           ",\"kayit\":" + std::to_string(w.record) + ",\"metin\":" + (w.text ? JsonString(*w.text) : "null") +
           ",\"beklenen\":" + JsonString(w.expected) + "}";
  }
  return out + "]";
}

std::string JsonLines(const std::vector<std::u16string>& lines) {
  std::string out = "[";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += ',';
    out += JsonString(lines[i]);
  }
  out += ']';
  return out;
}

}  // namespace

std::string JsonString(std::u16string_view text) {
  std::string out = "\"";
  for (const char c : Utf16ToUtf8(text)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string TextReport(const CheckSetup& setup, const std::vector<CheckFinding>& findings, int exitStatus) {
  std::string out = U8(check_text::kSettingsLine) + U8(LayoutName(setup.detailed)) + U8(check_text::kFooterLine) +
                    "\"" + U8(setup.footer) + "\"" + U8(check_text::kDecimalLine) + "\"" +
                    U8(std::u16string(1, setup.decimalSeparator)) + "\"" +
                    (setup.strict ? U8(check_text::kStrictLine) : std::string()) + "\n";
  for (const CheckFinding& f : findings) {
    out += "\n== " + U8(f.path) + "\n";
    for (const auto& note : f.notes) out += U8(note) + "\n";
    out += U8(VerdictText(f.verdict)) + (f.answerName.empty() ? "-" : U8(f.answerName));
    if (f.verdict == Verdict::Accepted) {
      out += " (ZNo=" + std::to_string(f.zno) + ", FNo=" + std::to_string(f.receiptno) + ")";
    }
    out += "\n";
    WarningLines(out, f.warnings);
    if (setup.strict && f.verdict == Verdict::Accepted && !f.warnings.empty()) {
      out += U8(check_text::kStrictRefused) + "\n";
    }
    if (f.verdict != Verdict::Accepted) {
      out += U8(check_text::kRule) + f.rule + "\n";
      if (!f.refusal.element.empty()) out += U8(check_text::kElement) + U8(f.refusal.element) + "\n";
      if (f.refusal.record > 0) out += U8(check_text::kRecord) + std::to_string(f.refusal.record) + "\n";
      if (f.refusal.rule != SaleRule::NotReadable || f.refusal.text) {
        out += U8(check_text::kText);
        if (f.refusal.text) {
          out += '"';
          out += U8(ShownText(*f.refusal.text));
          out += '"';
        } else {
          out += U8(check_text::kMissingElement);
        }
        out += '\n';
      }
      out += U8(check_text::kExpected) + U8(f.refusal.expected) + "\n";
    }
    Indented(out, check_text::kLogTitle, f.log);
    Indented(out, check_text::kRollTitle, f.roll);
  }
  int counts[3] = {0, 0, 0};
  std::size_t warnings = 0;
  for (const CheckFinding& f : findings) {
    ++counts[static_cast<int>(f.verdict)];
    warnings += f.warnings.size();
  }
  out += '\n';
  out += U8(check_text::kSummary);
  out += std::to_string(counts[0]) + " kabul, ";
  out += std::to_string(counts[1]) + " red, ";
  out += std::to_string(counts[2]) + " okunamadı";
  if (warnings > 0) out += ", " + std::to_string(warnings) + " uyarı";
  out += "; çıkış kodu ";
  out += std::to_string(exitStatus);
  out += '\n';
  return out;
}

std::string JsonReport(const CheckSetup& setup, const std::vector<CheckFinding>& findings, int exitStatus) {
  std::string out = "{\"bicim_surumu\":" + std::to_string(kJsonFormatVersion) + ",\"duzen\":\"" +
                    std::string(setup.detailed ? "detailed" : "basic") +
                    "\",\"fis_notu\":" + JsonString(setup.footer) +
                    ",\"ondalik_ayirici\":" + JsonString(std::u16string(1, setup.decimalSeparator)) +
                    ",\"siki\":" + (setup.strict ? "true" : "false") +
                    ",\"cikis_kodu\":" + std::to_string(exitStatus) + ",\"dosyalar\":[";
  for (std::size_t i = 0; i < findings.size(); ++i) {
    const CheckFinding& f = findings[i];
    out += i ? "," : "";
    out += "{\"dosya\":" + JsonString(f.path) + ",\"sonuc\":\"" + VerdictId(f.verdict) +
           "\",\"cikis_kodu\":" + std::to_string(ExitStatus(f, setup.strict)) +
           ",\"kod\":" + (f.code.empty() ? "null" : "\"" + f.code + "\"") +
           ",\"yanit\":" + (f.answerName.empty() ? "null" : JsonString(f.answerName));
    if (f.verdict == Verdict::Accepted) {
      out += ",\"zno\":" + std::to_string(f.zno) + ",\"fno\":" + std::to_string(f.receiptno) + ",\"kural\":null";
    } else {
      out += ",\"kural\":{\"ad\":\"" + f.rule + "\",\"oge\":" + JsonString(f.refusal.element) +
             ",\"kayit\":" + std::to_string(f.refusal.record) +
             ",\"metin\":" + (f.refusal.text ? JsonString(*f.refusal.text) : "null") +
             ",\"beklenen\":" + JsonString(f.refusal.expected) + "}";
    }
    out += ",\"uyarilar\":" + JsonWarnings(f.warnings);
    out += ",\"hata_satirlari\":" + JsonLines(f.failureLines) + ",\"notlar\":" + JsonLines(f.notes) +
           ",\"gunluk\":" + JsonLines(f.log) + ",\"rulo\":" + JsonLines(f.roll) + "}";
  }
  return out + "]}\n";
}

std::string JsonError(std::u16string_view error, int exitStatus) {
  return "{\"bicim_surumu\":" + std::to_string(kJsonFormatVersion) + ",\"cikis_kodu\":" + std::to_string(exitStatus) +
         ",\"hata\":" + JsonString(error) + ",\"kullanim\":" + JsonString(check_text::kUsage) + "}\n";
}
