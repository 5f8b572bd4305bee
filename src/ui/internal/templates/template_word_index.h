#pragma once
// A table of words looked up by text: position 1 for the first word, 0 for an unknown one.
// Built once per table, exact and case-sensitive.
#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>

namespace riposte {

class TemplateWordIndex {
 public:
  explicit TemplateWordIndex(std::span<const std::string_view> words) {
    index_.reserve(words.size());
    for (size_t i = 0; i < words.size(); ++i) {
      // A word listed twice keeps its first position.
      index_.emplace(words[i], static_cast<int32_t>(i + 1));
    }
  }
  int32_t Find(std::string_view word) const {
    const auto it = index_.find(word);
    return it == index_.end() ? 0 : it->second;
  }

 private:
  std::unordered_map<std::string_view, int32_t> index_;
};

}  // namespace riposte
