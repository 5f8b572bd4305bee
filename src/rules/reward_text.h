#pragma once
// Presentation helpers around rewards: a loot as one line of inline icons and counts, large
// numbers with a million or billion suffix, the icons of places 1 to 3. Main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "protocol/player_messages.h"

namespace riposte {

class RewardText {
 public:
  static constexpr int kListBatchSize = 1024;
  static constexpr const char* kRatingIcon = "rating";
  static constexpr const char* kGemsIcon = "gems";
  static constexpr const char* kPlaceIcons[3] = {"placeGold", "placeSilver", "placeBronze"};
  static constexpr const char* kMillionAlias = "number.million";
  static constexpr const char* kBillionAlias = "number.billion";

  // The resource path of an icon name; the localised text of an alias; the content kind and
  // icon of an item name (`RulesHosts::rewardText`). By default the name is its own path and
  // alias text, and no content item is known.
  struct Hooks {
    std::function<std::string(const std::string& icon)> iconPath;
    std::function<std::string(const std::string& alias)> localise;
    std::function<std::optional<std::string>(const std::string& name)> contentKind;
    std::function<std::string(const std::string& name)> contentIcon;
  };

  // Rating, currencies, consumables (inventory items as a leading icon without count), gems.
  static std::string BuildLootText(const protocol::Loot& loot, int width, int height);
  static void AppendEntry(std::string& text, const std::string& icon, int width, int height, const std::string& count);
  static std::string FormatLargeNumber(int64_t n);
  // A currency's inline icon at a scale (the content icon of its name when the game knows one),
  // followed by the amount.
  static std::string FormatCost(const std::string& currency, int64_t amount, float scale);
  static std::optional<std::string> GetPlaceIcon(int place);
  static int ClampPlace(int place);
};

}  // namespace riposte
