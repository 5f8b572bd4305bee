#pragma once
// What the result panels ask of the layers above the fight screen: leaving the screen or
// playing the fight again through the game rules, the script triggers of those steps, the
// profile's offer switch and currency icon, item look-ups and the developer hit log. The
// runner installs the game's; the default stands for a fight screen alone: nothing is left or
// restarted, no script starts, offers are off and no item is known. Main thread.
#include <memory>
#include <string>

#include "content/items/shop_item.h"
#include "content/rules/reward_bundle.h"

namespace riposte {

class FightRewardSummary;
class FightSetup;

class FightEndHost {
 public:
  static constexpr int kRetryTrigger = 57;
  static constexpr int kLeaveTrigger = 58;

  virtual ~FightEndHost() = default;

  // Opens the screen after the fight (the rules pick it by the fight's kind).
  virtual void LeaveFightScreen(const FightRewardSummary& summary) { (void)summary; }
  // Starts the last fight again.
  virtual void RestartFight() {}
  // True when a script stage was queued for the trigger kind.
  virtual bool FireTrigger(int kind) {
    (void)kind;
    return false;
  }
  virtual void RunPendingScripts() {}
  virtual void CancelScriptStages() {}
  // The argument of the window shown after leaving, from the fight's reward record; null: none.
  virtual std::shared_ptr<void> AfterFightWindowArgument(const FightSetup* fight) {
    (void)fight;
    return nullptr;
  }
  // The window shown after leaving when the result carries an argument for it.
  virtual void OpenAfterFightWindow(const std::shared_ptr<void>& argument, const std::string& key) {
    (void)argument, (void)key;
  }
  virtual bool IsOfferSwitchOn() const { return false; }
  virtual bool IsHitLogEnabled() const { return false; }
  virtual std::string CurrencyIconName() const { return {}; }
  virtual ShopItemPtr FindItem(const std::string& id) const {
    (void)id;
    return nullptr;
  }
  // The player's count of the item before and after the fight and the count it needs; false
  // when the player owns none.
  virtual bool GetItemProgress(const std::string& id, int& previous, int& current, int& required) const {
    (void)id, (void)previous, (void)current, (void)required;
    return false;
  }

  // The pre-fight reward line: an amount rounded up to the profile's precision, the player's
  // level, and what the set-up's final opponent gives at a level. The defaults read the rules'
  // installed hooks and the set-up's last reward set (none: an empty bundle).
  virtual int64_t RoundRewardAmount(int64_t amount) const;
  virtual int32_t PlayerLevel() const;
  virtual RewardBundle OpponentRewards(const FightSetup& setup, int32_t level) const;

  // The hosts' (`FightViewHosts::fightEnd`); a null part is a fresh default.
  static FightEndHost& Current();
};

}  // namespace riposte
