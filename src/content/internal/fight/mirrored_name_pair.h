#pragma once
// A name and its mirrored partner: a name ending in '1' pairs with the same name ending in '2',
// any other name with its last character replaced by '1' (arm1 <-> arm2).
#include <string>
#include <string_view>
#include <utility>

namespace riposte {

class MirroredNamePair {
 public:
  static constexpr std::string_view kFirstSuffix = "2";
  static constexpr std::string_view kSecondSuffix = "1";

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
