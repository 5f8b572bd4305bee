#pragma once
// The data set's sample loots: named loot records (rating, gems, currencies, consumables) a
// developer shows in the loot reward window. The document is bounded in size, in loots, in
// parts per loot and in text lengths; amounts are whole numbers from 0 to the record's range.
// A document over a bound or with a malformed loot is refused whole, with the reason.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

namespace protocol {
class Loot;
}

struct LootSample {
  std::string name;
  std::string title;
  std::shared_ptr<protocol::Loot> loot;
};

class LootSamples {
 public:
  static constexpr std::size_t kMaxDocumentBytes = 64 * 1024;
  static constexpr std::size_t kMaxLoots = 32;
  static constexpr std::size_t kMaxParts = 32;
  static constexpr std::size_t kMaxTextBytes = 128;

  static std::optional<LootSamples> Read(pugi::xml_node root, std::string* error);
  static std::optional<LootSamples> ParseText(std::string_view text, std::string* error);
  // The data set's document (a downloaded copy first, else the built-in one); none after an
  // error log.
  static std::optional<LootSamples> Load();

  const LootSample* Find(std::string_view name) const;
  const std::vector<LootSample>& All() const { return samples_; }

 private:
  std::vector<LootSample> samples_;
};

}  // namespace riposte
