#pragma once
// What the definitions ask of the game state and the fight above them: the player's level, the
// price exponent, the reward variant and raid switches, owned items. The game state installs
// its own at start-up; until then each call answers as for no player (level 1, exponent 0,
// switches off, nothing owned).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace riposte {

class RuleHooks {
 public:
  virtual ~RuleHooks() = default;
  // The player's level.
  virtual int GetLevel() const { return 1; }
  // Digits of the profile's price precision.
  virtual int GetPriceExponent() const { return 0; }
  // The profile's reward-variant switch.
  virtual bool IsAlternateMode() const { return false; }
  // The raid client's active flag.
  virtual bool IsRaidActive() const { return false; }
  // Whether the player owns the catalogue item of that id.
  virtual bool OwnsItem(const std::string& itemId) const {
    (void)itemId;
    return false;
  }
  // The id of the catalogue product's variant for the level (or, with an index of 0 or more,
  // its level at that index, the last when beyond); none when the catalogue has no such product.
  virtual std::optional<std::string> ProductVariant(const std::string& itemId, int level,
                                                    int levelIndex) const {
    (void)itemId;
    (void)level;
    (void)levelIndex;
    return std::nullopt;
  }

  static const RuleHooks& Current();
  // Null restores the default.
  static void Install(std::shared_ptr<RuleHooks> hooks);
};

}  // namespace riposte
