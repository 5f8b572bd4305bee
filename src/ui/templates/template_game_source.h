#pragma once
// What the template context reads of the game above the interface: the profile, the rules, the
// catalogue, the fight definitions, services. The screens install the game's source at start-up
// (TemplateContext::SetGameSource); every default answers as for no game (none, false, 0), so
// the template functions then write nothing.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/util/stage_variables.h"

namespace riposte {

// A fight definition, as the fight function reads it.
struct TemplateFightRecord {
  std::string keyText;                  // the key's parts joined
  std::array<std::string, 3> keyParts;  // first, second, third part
  int64_t amountA = 0;
  int64_t amountB = 0;
  std::string kindName;
  bool hasProgress = false;
  int32_t progressCount = 0;
  int32_t progressSecond = 0;
  int32_t progressThird = 0;
  int64_t progressLong = 0;
  int64_t timeLeft = 0;  // the definition's time minus the progress record's, at least 0
  float rating = 0.0f;
  std::string opponentName;
  std::array<std::string, 6> slotItemIds;  // empty: none in that slot
  std::array<int32_t, 6> slotItemLevels{};
  bool hasRequirements = false;
  bool meetsRequirements = true;
  int32_t level = 0;
};

// The profile's values the profile function reads.
struct TemplateProfileRecord {
  int64_t balanceA = 0;  // GetGems
  int64_t balanceB = 0;  // GetCoins
  int32_t protectedInt = 0;
  int32_t cappedValue = 0;
  std::string settingsText;
  std::string textA;
  std::string keyA;  // parts joined
  std::string keyB;
  bool connected = false;
};

// A catalogue item definition (texts T1 to T7 in record order).
struct TemplateItemDef {
  std::array<std::string, 7> texts;  // T1 id, T2, T3 type, T4, T5 unlock key, T6 description, T7
  int64_t priceA = 0;
  int64_t priceB = 0;
  std::array<int64_t, 4> amounts{};  // the third to sixth protected amounts
  int32_t intValue = 0;
  int32_t level = 0;  // its level number
  bool excluded = false;
  bool offerFlag = false;
};

// An item the player owns.
struct TemplateOwnedItem {
  TemplateItemDef definition;
  bool flag = false;
  int32_t count = 0;
  int32_t level = 0;
  int64_t time = 0;  // its 64-bit time value (an end time in clock seconds)
  int32_t secondInt = 0;
};

// A game-data entry found by its key.
struct TemplateEntryRecord {
  std::string id;
  std::string typeName;
  bool hasSubRecord = false;
  int32_t subInt = 0;
  std::optional<std::string> definitionText;  // none: no definition
};

struct TemplateVersion {
  int32_t major = 0;
  int32_t minor = 0;
  int32_t build = 0;
  int32_t revision = 0;
};

// The build configuration the app function reads.
struct TemplateBuildRecord {
  bool platformFlag = false;
  int32_t buildModeA = 0;
  int32_t buildModeB = 0;
  std::array<std::string, 5> texts;  // BuildText1 .. BuildText5
  int32_t buildCount = 0;
  int64_t buildSize = 0;
  int32_t valueA = 0;
  int32_t valueB = 0;
  std::optional<std::string> platformServiceValue;  // none: service not available
  std::string configText;
  std::array<std::string, 2> configRecordTexts;
  bool profileFlagA = false;
  bool purchaseFlag = false;
  bool online = false;
  std::string qualityName;
  bool previousRunCrashed = false;
};

struct TemplateServiceRecord {
  bool flag = false;
  int64_t amountA = 0;
  int64_t amountB = 0;
  int32_t entryCount = 0;
};

struct TemplateRegistryRecord {
  int32_t value = 0;
  int64_t amount = 0;
};

struct TemplateItemViewRecord {
  std::optional<std::string> selectedItemId;
  bool profileFlagB = false;
  std::string secondRecordText;
};

// A content item (texts T1 to T6).
struct TemplateContentItem {
  std::array<std::string, 6> texts;
  int32_t int1 = 0;
  int32_t int2 = 0;
  bool flag1 = false;
  bool flag2 = false;
  int64_t long1 = 0;
  int64_t long2 = 0;
  int32_t recordInt = -1;  // the named content record's first int, -1 when none or not flagged
};

class TemplateGameSource {
 public:
  virtual ~TemplateGameSource() = default;

  // ---- Variables.
  // The key text of the game-data entry under the key; none when there is none.
  virtual std::optional<std::string> EntryKeyText(const StageVariables::EntryKeyParts& key) {
    (void)key;
    return std::nullopt;
  }
  // GameRules.GetClock: UTC seconds of the game's one clock.
  virtual int64_t Clock() { return 0; }
  virtual std::string TutorialText() { return {}; }
  // The profile's named value; none when the profile has none (or there is no profile).
  virtual std::optional<std::string> NamedValue(std::string_view name) {
    (void)name;
    return std::nullopt;
  }

  // ---- Functions.
  virtual std::optional<TemplateFightRecord> FindFight(std::string_view keyText) {
    (void)keyText;
    return std::nullopt;
  }
  virtual std::optional<TemplateProfileRecord> Profile() { return std::nullopt; }
  // The profile record's named value for a key word; none when it has none.
  virtual std::optional<std::string> ProfileRecordValue(std::string_view key) {
    (void)key;
    return std::nullopt;
  }
  virtual std::optional<TemplateItemDef> FindCatalogItem(std::string_view id) {
    (void)id;
    return std::nullopt;
  }
  virtual std::optional<TemplateOwnedItem> FindOwnedItem(std::string_view id) {
    (void)id;
    return std::nullopt;
  }
  // The next level's definition of an owned item; none when it has none.
  virtual std::optional<TemplateItemDef> FindNextLevel(std::string_view id) {
    (void)id;
    return std::nullopt;
  }
  virtual bool IsUnknownKey(std::string_view key) {
    (void)key;
    return true;
  }
  virtual bool IsPlayerListed(std::string_view id) {
    (void)id;
    return false;
  }
  virtual bool HasPlayerEntry(std::string_view id) {
    (void)id;
    return false;
  }
  virtual std::optional<std::string> CachedPlayerName(std::string_view id) {
    (void)id;
    return std::nullopt;
  }
  // Inventory.FindItems(name, "", true).size(); none without a profile.
  virtual std::optional<int32_t> CountItems(std::string_view name) {
    (void)name;
    return std::nullopt;
  }
  virtual std::optional<TemplateEntryRecord> FindEntry(std::string_view key) {
    (void)key;
    return std::nullopt;
  }
  virtual bool ProfileHasEntry(std::string_view key) {
    (void)key;
    return false;
  }
  virtual std::string KindName(int32_t code) {
    (void)code;
    return {};
  }
  virtual TemplateVersion OptionsVersion() { return {}; }
  virtual TemplateVersion SettingsVersion() { return {}; }
  virtual std::optional<TemplateBuildRecord> Build() { return std::nullopt; }
  // The profile attribute's text; none without a profile or such an attribute.
  virtual std::optional<std::string> ProfileAttribute(std::string_view name) {
    (void)name;
    return std::nullopt;
  }
  virtual std::optional<TemplateServiceRecord> ServiceState() { return std::nullopt; }
  // Timers: the profile's raw time A; the two time marks; time left to the profile's end time;
  // time left to a named timer's end (none: no such timer).
  virtual std::optional<int64_t> ProfileTimeA() { return std::nullopt; }
  virtual std::pair<int64_t, int64_t> TimeMarks() { return {0, 0}; }
  virtual std::optional<int64_t> ProfileEndTimeLeft() { return std::nullopt; }
  virtual std::optional<int64_t> NamedTimerLeft(std::string_view name) {
    (void)name;
    return std::nullopt;
  }
  virtual std::optional<TemplateRegistryRecord> FindRegistryPair(std::string_view a,
                                                                 std::string_view b) {
    (void)a;
    (void)b;
    return std::nullopt;
  }
  // The registry record of b and the inventory item a both exist and the rules accept them.
  virtual bool RegistryItemAccepted(std::string_view a, std::string_view b) {
    (void)a;
    (void)b;
    return false;
  }
  // The summed requirement counts of the fight; none for an unknown fight.
  virtual std::optional<int64_t> SumRequirement(std::string_view fightKey, std::string_view name) {
    (void)fightKey;
    (void)name;
    return std::nullopt;
  }
  virtual bool IsEmptyOrKnown(std::string_view key) {
    (void)key;
    return false;
  }
  virtual std::optional<int32_t> TutorialCode() { return std::nullopt; }
  virtual int32_t ContentTableFirstInt() { return 0; }
  virtual std::optional<TemplateItemViewRecord> InventoryPanel() { return std::nullopt; }
  virtual bool HasReceivedGift(std::string_view id) {
    (void)id;
    return false;
  }
  virtual bool IsHintShown(std::string_view name) {
    (void)name;
    return false;
  }
  virtual std::string PlayerClanText() { return {}; }
  virtual std::optional<TemplateContentItem> FindContentItem(std::string_view name) {
    (void)name;
    return std::nullopt;
  }
  // Input bindings: which 1 code A, 2 name A, 3 code B, 4 name B of the action; device -1 for
  // the plain form. None when the action name is not an action.
  virtual std::optional<std::string> InputBinding(int32_t which, std::string_view action,
                                                  int32_t device) {
    (void)which;
    (void)action;
    (void)device;
    return std::nullopt;
  }
};

}  // namespace riposte
