#include "app/outside/ProgramStatus.h"

namespace {

struct StateText {
  RunState state;
  std::string_view id;
};

constexpr StateText kStateTexts[] = {
    {RunState::Starting, "BASLIYOR"},
    {RunState::NotPaired, "ESLESMEDI"},
    {RunState::Idle, "HAZIR"},
    {RunState::Printing, "FIS_YAZDIRILIYOR"},
    {RunState::WaitingForRegister, "OKC_BEKLENIYOR"},
    {RunState::WaitingForOperator, "OPERATOR_BEKLENIYOR"},
    {RunState::DeviceOperation, "RAPOR_VEYA_KISIM_AKTARIMI"},
    {RunState::Stopped, "KAPANDI"},
    {RunState::FolderUnreadable, "VERI_KLASORU_OKUNAMIYOR"},
    {RunState::RecordDamaged, "SATIS_KAYDI_BOZUK"},
    {RunState::AnswerOwed, "CEVAP_YAZILAMADI"},
};

}  // namespace

std::string_view RunStateId(RunState state) {
  for (const StateText& text : kStateTexts) {
    if (text.state == state) return text.id;
  }
  return {};
}

RunState ShownRunState(const ProgramStatus& s) {
  const bool idle = s.state == RunState::Idle;
  if (idle && s.folderUnreadable) return RunState::FolderUnreadable;
  if (s.recordDamaged && (idle || s.state == RunState::WaitingForOperator)) return RunState::RecordDamaged;
  if (idle && !s.answersOwed.empty()) return RunState::AnswerOwed;
  return s.state;
}
