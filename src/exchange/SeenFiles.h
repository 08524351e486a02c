#pragma once
// The sale file names that must not be picked again. Ordered like the program added them;
// the exact-name lookup every poll makes stays cheap with thousands of names.
#include <string>
#include <unordered_map>
#include <vector>

class SeenFiles {
 public:
  void Add(const std::u16string& name);
  bool Contains(const std::u16string& name) const;  // exact, letter case included
  // Removes the first entry equal to name with letter case ignored.
  void RemoveIgnoringCase(const std::u16string& name);
  // Forgets every name not among names (exact): their files are gone.
  void KeepOnly(const std::vector<std::u16string>& names);
  bool Empty() const { return names_.empty(); }
  std::size_t Count() const { return names_.size(); }

 private:
  std::vector<std::u16string> names_;
  std::unordered_map<std::u16string, int> counts_;
};
