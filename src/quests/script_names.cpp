/*
 * Translates between the words of the script files and the numbers the program works with. Two
 * constant tables hold the step and trigger names; lookups by name go through a hash map built on
 * first use, lookups by number scan the table from the front. The few resume-screen and gate words
 * are compared directly. Names that are not found give a fallback value instead of an error, so
 * reporting them is up to the caller.
 */
#include "quests/internal/script_names.h"

#include <array>
#include <cctype>
#include <string>
#include <unordered_map>
#include <utility>
#include "platform/engine/ascii.h"

namespace riposte::script_names {
namespace {

struct NameKind {
  std::string_view name;
  int kind;
};

// Order matters for repeated kinds: StepName returns the first match, so the second names stand at
// the end. Both "setProfileEntry" and "setEntry" give 6, but 6 gives back "setProfileEntry". The
// array size must follow the entries: too many do not compile, too few leave entries with an empty
// name and kind 0.
constexpr std::array<NameKind, 121> kStepNames{{
    {"dialog", 1},
    {"shopOffer", 2},
    {"infoWindow", 3},
    {"startFight", 4},
    {"captionSequence", 5},
    {"setProfileEntry", 6},
    {"saveStageProgress", 7},
    {"setVariable", 8},
    {"showListEntry", 9},
    {"countAppEvents", 10},
    {"downloadContent", 11},
    {"enableItemUpgrades", 12},
    {"enableSecondSwitch", 13},
    {"inventoryTab", 14},
    {"showNews", 15},
    {"profileFeature", 16},
    {"fireTrigger", 17},
    {"setShopOffer", 18},
    {"showScreen", 19},
    {"selectScreenEntry", 20},
    {"giveItems", 21},
    {"startScript", 22},
    {"addCurrency", 23},
    {"spendResource", 24},
    {"selectListEntry", 25},
    {"setDataVersion", 26},
    {"cancelScripts", 27},
    {"facebookAction", 28},
    {"windowFlag", 29},
    {"applyText", 30},
    {"loadStageFile", 31},
    {"inventoryValue", 32},
    {"forEachStage", 33},
    {"profileList", 34},
    {"offerwallPlacement", 35},
    {"setProfileInt", 36},
    {"openUrl", 37},
    {"clearProfileList", 38},
    {"normalizeItemLevels", 39},
    {"profileAttribute", 40},
    {"restartTimedSets", 41},
    {"expandText", 42},
    {"journalEvent", 43},
    {"setProfileString", 44},
    {"setLanguage", 45},
    {"productAction", 46},
    {"setProfileDeadline", 47},
    {"clearProfileValue", 48},
    {"playVideo", 49},
    {"reloadScreen", 50},
    {"setProfileValue", 51},
    {"immediateFinish", 52},
    {"setTimer", 53},
    {"removeProfileEntry", 54},
    {"addScreenNote", 55},
    {"removeScreenNote", 56},
    {"setProfileSwitch", 57},
    {"saveProfile", 58},
    {"removeContent", 59},
    {"saveAndRestart", 60},
    {"setProfileColor", 61},
    {"resumeCheck", 62},
    {"markEntry", 63},
    {"empty", 64},
    {"clearUiManagerFlag", 65},
    {"buildItemRecords", 66},
    {"templateRecords", 67},
    {"disableRegistryEntry", 68},
    {"showScreenTab", 69},
    {"setProfileResource", 70},
    {"showCard", 71},
    {"unlockEntry", 72},
    {"loadProfile", 73},
    {"finishAtOnce", 74},
    {"buyPack", 75},
    {"hubPointer", 76},
    {"attachPointer", 77},
    {"hidePointer", 78},
    {"openInventoryEntry", 79},
    {"closeItemDetails", 80},
    {"showOverlay", 81},
    {"hideOverlay", 82},
    {"clickTarget", 83},
    {"enableUiObject", 84},
    {"disableUiObject", 85},
    {"noOp", 86},
    {"setTutorialText", 87},
    {"attackFollowUpHint", 88},
    {"attackCountHint", 89},
    {"giftPurchase", 90},
    {"markElement", 91},
    {"moveHint", 92},
    {"loadoutTutorial", 93},
    {"tutorialBuy", 94},
    {"toggleTutorial", 95},
    {"grantShownItemValues", 96},
    {"upgradeTutorial", 97},
    {"conditional", 98},
    {"runScript", 99},
    {"deleteUser", 100},
    {"windowChildToggle", 101},
    {"logInfo", 102},
    {"setItemPartValue", 103},
    {"raidSection", 104},
    {"profileFlag", 105},
    {"showLeague", 106},
    {"raidLobby", 107},
    {"onlineCheck", 108},
    {"receiveGift", 109},
    {"markHintShown", 110},
    {"advanceTutorial", 111},
    {"hubButtonPointer", 112},
    {"pointerWait", 113},
    {"selectContentEntry", 114},
    {"raidWindowTutorial", 115},
    {"raidCardScroll", 116},
    {"gemRewardDialog", 117},
    {"pointerEvent", 118},
    {"setEntry", 6},
    {"timer", 53},
    {"raidSections", 104},
}};

// As with the steps, the second name of a kind comes last: "clanJoined" gives 54, and 54 gives
// back "clanChanged". Kinds 50 and 51 have names here, but ScriptRuntime keeps no stage list for
// them.
constexpr std::array<NameKind, 61> kTriggerNames{{
    {"fightEntered", 1},
    {"fightResult", 2},
    {"raidFightEntered", 3},
    {"raidFightResult", 4},
    {"reserved5", 5},
    {"reserved6", 6},
    {"reserved7", 7},
    {"backupUnavailable", 8},
    {"scriptTrigger", 9},
    {"itemReceived", 10},
    {"productAsked", 11},
    {"settingsOption", 12},
    {"itemAdded", 13},
    {"consoleTrigger", 14},
    {"bundleCredited", 15},
    {"languageOption", 16},
    {"reserved17", 17},
    {"startupBegin", 18},
    {"screenRequested", 19},
    {"notEnough", 20},
    {"reserved21", 21},
    {"hubHandler", 22},
    {"equipmentButton", 23},
    {"rulesText", 24},
    {"listValue", 25},
    {"listEntry", 26},
    {"itemReported", 27},
    {"itemCounted", 28},
    {"itemNewValue", 29},
    {"itemOldValue", 30},
    {"windowChoice", 31},
    {"recordCompleted", 32},
    {"packItem", 33},
    {"setupCheck", 34},
    {"raidListOnline", 35},
    {"raidRoundFinished", 36},
    {"raidEntered", 37},
    {"raidBossDown", 38},
    {"raidListHandler", 39},
    {"seasonGain", 40},
    {"seasonNoGain", 41},
    {"dailyQuestsOpened", 42},
    {"seasonWindowOpened", 43},
    {"listHandler", 44},
    {"newsFeed", 45},
    {"mapRequested", 46},
    {"raidLobby", 47},
    {"optionsPanel", 48},
    {"startupProfile", 49},
    {"unqueued50", 50},
    {"unqueued51", 51},
    {"raidListHint", 52},
    {"packPurchased", 53},
    {"clanChanged", 54},
    {"newClanRaid", 55},
    {"featureHint", 56},
    {"hudMessage", 57},
    {"hudMessage2", 58},
    {"videoRequested", 59},
    {"effectsScreen", 60},
    {"clanJoined", 54},
}};

// The static map belongs to the template instance, which is chosen by the length N alone. The two
// tables therefore need different lengths, 121 and 61 now; with equal lengths both would use the
// map of whichever was looked up first. The map is never deleted, so lookups during program exit
// still work, and its keys point at string literals, which live as long. For a repeated name
// emplace keeps the first entry.
template <std::size_t N>
const std::unordered_map<std::string_view, int>& Index(const std::array<NameKind, N>& table) {
  static const auto* map = [&] {
    auto* m = new std::unordered_map<std::string_view, int>(N);
    for (const auto& entry : table) m->emplace(entry.name, entry.kind);
    return m;
  }();
  return *map;
}

// A linear scan, so table order decides between two names of one kind. A kind without an entry,
// such as 0, gives an empty view.
template <std::size_t N>
std::string_view FirstName(const std::array<NameKind, N>& table, int kind) {
  for (const auto& entry : table) {
    if (entry.kind == kind) return entry.name;
  }
  return {};
}

}  // namespace

// The match is exact, including case: "dialog" gives 1, "Dialog" gives 0.
int StepKind(std::string_view elementName) {
  const auto& map = Index(kStepNames);
  auto it = map.find(elementName);
  return it == map.end() ? 0 : it->second;
}
std::string_view StepName(int kind) { return FirstName(kStepNames, kind); }
int StepNameCount() { return static_cast<int>(kStepNames.size()); }

int TriggerKind(std::string_view elementName) {
  const auto& map = Index(kTriggerNames);
  auto it = map.find(elementName);
  return it == map.end() ? 0 : it->second;
}
std::string_view TriggerName(int kind) { return FirstName(kTriggerNames, kind); }
int TriggerNameCount() { return static_cast<int>(kTriggerNames.size()); }

int ResumeScreen(const char* word) {
  // Null means the attribute is missing and gives the same 4 as "map". An empty string is not null
  // and falls through to -1, so callers must keep the two apart.
  if (word == nullptr) return 4;
  const std::string_view w(word);
  if (w == kScreenFight) return 5;
  if (w == kScreenHub) return 2;
  if (w == kScreenMap) return 4;
  return -1;
}

// The position in kMembers is the result, so reordering the words changes the meaning of existing
// scripts: "any" is 0, "Extra" is 2. The fallback of 1 equals "main" and the default of
// QuestStage::Gate.
int ParseGate(std::string_view text) {
  static constexpr std::array<std::string_view, 3> kMembers{"any", "main", "extra"};
  for (std::size_t i = 0; i < kMembers.size(); ++i) {
    if (engine::EqualsIgnoreCaseAscii(text, kMembers[i])) return static_cast<int>(i);
  }
  return 1;
}

}  // namespace riposte::script_names
