#pragma once
// A reference key of up to three texts, written as one text "first|second|third".
#include <string>
#include <string_view>

namespace riposte {

class TextKey {
 public:
  // All texts empty; the joined text too.
  TextKey() = default;
  explicit TextKey(std::string_view text) { Parse(text); }
  TextKey(std::string first, std::string second, std::string third);

  static TextKey CreateEmpty() { return TextKey(); }
  void Clear() { *this = TextKey(); }
  // Splits at every '|': pieces 1-3 become the parts (missing ones empty), later pieces are
  // dropped.
  void Parse(std::string_view text);

  const std::string& GetFirst() const { return first_; }
  const std::string& GetSecond() const { return second_; }
  const std::string& GetThird() const { return third_; }
  const std::string& ToString() const { return joined_; }
  std::string GetPrefix() const { return first_ + '|' + second_; }

  bool EqualsText(std::string_view text) const { return joined_ == text; }
  bool operator==(const TextKey& other) const { return joined_ == other.joined_; }
  bool MatchesParts(std::string_view first, std::string_view second, std::string_view third) const;
  bool MatchesPrefix(std::string_view first, std::string_view second) const;
  bool MatchesPrefixText(std::string_view text) const;
  // The first two parts are empty (the third is not looked at).
  bool IsEmpty() const { return first_.empty() && second_.empty(); }

 private:
  void Join() { joined_ = first_ + '|' + second_ + '|' + third_; }

  std::string first_;
  std::string second_;
  std::string third_;
  std::string joined_;
};

using TwoPartKey = TextKey;

}  // namespace riposte
