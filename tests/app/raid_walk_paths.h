#pragma once
#include <regex>
#include <string>

// The objects the raid walks click and read: the hub's tab to screen 4, its online switch, the
// ogre on the raid page, the offer's fight button, and the battle screen with its buttons.
namespace riposte::app::testing {

inline constexpr const char* kRaidTab = "HubCanvas/Hub/Tabs/Tab4";
inline constexpr const char* kRaidSwitch = "ListCanvas/Switch/Second";
inline constexpr const char* kRaidOgre = "ListCanvas/Page_0_raids/List/ListContent(Clone)/MapView(Clone)/ogre";
inline constexpr const char* kRaidOfferFight = "ListCanvas/OfferLayer/OfferPanel(Clone)/FightButton";
inline constexpr const char* kRaidBattle = "ListCanvas/RaidBattleScreen";
inline constexpr const char* kRaidBattleFight = "ListCanvas/RaidBattleScreen/BossPanel/FightButton";
inline constexpr const char* kRaidBattleExit = "ListCanvas/RaidBattleScreen/BossPanel/ExitButton";
inline constexpr const char* kRaidRoundWindow = "UiRoot/WindowLayer/Windows/RaidWindow(Clone)";
inline constexpr const char* kRaidRoundFight = "UiRoot/WindowLayer/Windows/RaidWindow(Clone)/Body/FightButton";

// The battle's time left, in the boss panel's line and its label, counts on the server's clock
// as the client last heard it: the frame an answer lands on moves it by a second.
inline std::string WithoutTimeLeft(const std::string& tree) {
  static const std::regex kPanelTime("(RaidBossPanel \\{[^}\\n]*time=)-?[0-9]+");
  static const std::regex kLabelTime("(TimeLeft \\[[a-z]+\\][^\\n]*text=\")[0-9:]+\"");
  return std::regex_replace(std::regex_replace(tree, kPanelTime, "$1<s>"), kLabelTime, "$1<time left>\"");
}

}  // namespace riposte::app::testing
