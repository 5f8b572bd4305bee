#pragma once
// A name and its mirrored partner: a move's paired node and the partner the move player reads for
// its stance test. A name ending in '1' pairs with its stem followed by the first suffix, any
// other name with its stem (the last character dropped) followed by the second.
#include <string>
#include <string_view>
#include <utility>

namespace riposte {

class MirroredNamePair {
 public:
  static constexpr std::string_view kFirstSuffix = "_end";
  static constexpr std::string_view kSecondSuffix = "_loop";

  MirroredNamePair() = default;
  explicit MirroredNamePair(std::string_view name) {
    if (name.empty()) return;
    const std::string stem(name.substr(0, name.size() - 1));
    pair_ = {std::string(name), stem + std::string(name.back() == '1' ? kFirstSuffix : kSecondSuffix)};
    empty_ = false;
  }
  const std::string& GetName() const { return pair_.first; }
  const std::string& GetPartner() const { return pair_.second; }
  bool IsEmpty() const { return empty_; }

 private:
  std::pair<std::string, std::string> pair_;
  bool empty_ = true;
};

}  // namespace riposte
