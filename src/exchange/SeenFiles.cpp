#include "exchange/SeenFiles.h"

#include <algorithm>
#include <unordered_set>

#include "common/TextRules.h"

namespace {

}  // namespace

void SeenFiles::Add(const std::u16string& name) {
  names_.push_back(name);
  ++counts_[name];
}

bool SeenFiles::Contains(const std::u16string& name) const { return counts_.count(name) != 0; }

void SeenFiles::RemoveIgnoringCase(const std::u16string& name) {
  const auto it = std::find_if(names_.begin(), names_.end(), [&](const std::u16string& entry) {
    return SameTextIgnoringCase(entry, name);
  });
  if (it == names_.end()) return;
  if (--counts_[*it] == 0) counts_.erase(*it);
  names_.erase(it);
}

void SeenFiles::KeepOnly(const std::vector<std::u16string>& names) {
  if (names_.empty()) return;
  const std::unordered_set<std::u16string> present(names.begin(), names.end());
  std::erase_if(names_, [&](const std::u16string& entry) { return !present.count(entry); });
  for (auto it = counts_.begin(); it != counts_.end();) {
    it = present.count(it->first) ? std::next(it) : counts_.erase(it);
  }
}
