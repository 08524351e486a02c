#include "exchange/SeenFiles.h"

#include <algorithm>

namespace {

char16_t Fold(char16_t c) {
  return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

bool SameIgnoringCase(const std::u16string& a, const std::u16string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char16_t x, char16_t y) { return Fold(x) == Fold(y); });
}

}  // namespace

void SeenFiles::Add(const std::u16string& name) {
  names_.push_back(name);
  ++counts_[name];
}

bool SeenFiles::Contains(const std::u16string& name) const { return counts_.count(name) != 0; }

void SeenFiles::RemoveIgnoringCase(const std::u16string& name) {
  const auto it = std::find_if(names_.begin(), names_.end(), [&](const std::u16string& entry) {
    return SameIgnoringCase(entry, name);
  });
  if (it == names_.end()) return;
  if (--counts_[*it] == 0) counts_.erase(*it);
  names_.erase(it);
}
