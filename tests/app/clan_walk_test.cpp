// The clan windows walked in the runner against the in-process game server, clicked as a player
// clicks them: without a clan the hub's clan button opens the clan search (36) with the
// recommended clans; a search by name narrows them, a row opens that clan (38) on its clan tab,
// its join button joins, and the own clan's window (37) opens on the clan tab with the join hint;
// the members tab's leave asks, leaves, and the clan search opens again with the notice; its
// found button opens the create-clan window (32). Short of gems its confirm shows the shop's
// notice and keeps the form; with enough it founds the clan and 37 opens. Three scripted players
// join: the leader promotes, demotes and kicks them from their rows and hands the leadership to
// the officer; the profile window (33) saves a description; in the new clan raid window (35) the
// lich's tickets are short, the pack that sells them is bought for gems, and the raid and its room
// (34) open; alone and leader again, the player
// disbands the clan, the no-clan window (39) opens and its find choice leads to the search. Each
// step waits for what it needs on screen, bounded by the run's frames; the windows' trees and
// the server's clan requests read as their golden texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/online_run.h"
#include "app/runner_options.h"
#include "online/clans/clan_manager.h"
#include "online/clans/new_clan_raid_window.h"
#include "online/clans/paged_carousels.h"
#include "online/online_notifier.h"
#include "online/player_state.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/frame_phases.h"
#include "platform/ui/input_field.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/raid_node.h"
#include "rules/rules_hosts.h"
#include "tests/app/runner_walk_fixture.h"
#include "tests/app/runner_walk_steps.h"
#include "tests/support/golden_picture.h"
#include "tests/support/source_files.h"
#include "server/game_server.h"

namespace riposte::app {
namespace {

using testing::Clickable;
using testing::ClickableAt;
using testing::ShownAt;
using testing::Shown;
using testing::Walk;

constexpr const char* kClanWalkClanButton = "HubCanvas/Hub/ClanSlot/ClanButton";
constexpr const char* kSearch = "UiRoot/WindowLayer/Windows/ClanSearchWindow(Clone)";
constexpr const char* kSearchPanel = "UiRoot/WindowLayer/Windows/ClanSearchWindow(Clone)/Body/ClanSearchPanel(Clone)";
constexpr const char* kClanWindow = "UiRoot/WindowLayer/Windows/ClanWindow(Clone)";
constexpr const char* kValueDialog = "UiRoot/WindowLayer/Windows/ValueDialogWindow(Clone)";
constexpr const char* kDialog = "UiRoot/WindowLayer/Windows/DialogWindow(Clone)";
constexpr const char* kBought = "UiRoot/WindowLayer/Windows/OnlineDialogWindow(Clone)";
constexpr const char* kCreate = "UiRoot/WindowLayer/Windows/CreateClanWindow(Clone)";

constexpr const char* kProfile = "UiRoot/WindowLayer/Windows/ClanProfileWindow(Clone)";
constexpr const char* kNewRaid = "UiRoot/WindowLayer/Windows/NewClanRaidWindow(Clone)";
constexpr const char* kRoom = "UiRoot/WindowLayer/Windows/ClanRaidRoomWindow(Clone)";
constexpr const char* kNoClan = "UiRoot/WindowLayer/Windows/NoClanWindow(Clone)";
constexpr const char* kClanWalkWindows = "UiRoot/WindowLayer/Windows";
constexpr std::int32_t kLich = 12;

std::string At(const std::string& root, const char* child) { return root + "/" + child; }

// A line of the server's script, the run's own player standing for @self.
void ClanWalkServer(const std::string& line) {
  const std::string user = GameData::Exists() ? GameData::Instance().GetUserId().value_or("") : std::string();
  if (auto failed = OnlineRun::InProcessServer()->Execute(OnlineRun::NameSelf(line, user))) {
    ADD_FAILURE() << line << ": " << failed->Text();
  }
}

std::int64_t OwnClanId() {
  const auto clans = ClanManager::Current();
  return clans && clans->OwnClan() ? clans->OwnClan()->get_clan_id() : 0;
}

// The role the own clan gives the member of that name; 0 when none is in it.
int RoleOf(const char* name) {
  const auto clans = ClanManager::Current();
  if (!clans || !clans->OwnClan()) return 0;
  for (const auto& member : clans->OwnClan()->get_members()) {
    if (member && member->get_display_name().value_or("") == name) return static_cast<int>(member->get_role());
  }
  return 0;
}

std::size_t MemberCount() {
  const auto clans = ClanManager::Current();
  return clans && clans->OwnClan() ? clans->OwnClan()->get_members().size() : 0;
}

// The button of the member's row on the members page (rows share one name).
engine::Ref<engine::GameObject> RowButton(const char* name, const char* button) {
  const auto content = engine::GameObject::Find(std::string(kClanWindow) + "/Pages/MembersPage/Members/Content");
  if (!content) return {};
  const auto rows = content->transform();
  for (int i = 0; i < rows->childCount(); ++i) {
    const auto row = rows->GetChild(i);
    const auto label = row ? row->Find("Content/Profile/Name") : engine::Ref<engine::Transform>();
    const auto text = label ? label->GetComponent<LabelAlias>() : engine::Ref<LabelAlias>();
    if (!text || text->GetText() != name) continue;
    const auto target = row->Find(std::string("Content/") + button);
    return target && target->gameObject()->activeInHierarchy() ? target->gameObject() : engine::Ref<engine::GameObject>();
  }
  return {};
}
std::function<bool()> RowButtonShown(const char* name, const char* button) {
  return [name, button] { return static_cast<bool>(RowButton(name, button)) && !Shown(kDialog); };
}
// A click on a member row's button, as the walk's finder reads it: "row NAME BUTTON".
constexpr const char* kRowClick = "row ";
std::string RowClick(const char* name, const char* button) { return std::string(kRowClick) + name + " " + button; }
// The one button a notice shows, on whichever of its two places.
constexpr const char* kNoticeButton = "notice button";
engine::Ref<engine::GameObject> NoticeButton() {
  if (const auto first = Shown(At(kDialog, "FirstButton"))) return first;
  return Shown(At(kDialog, "SecondButton"));
}
engine::Ref<engine::GameObject> FindClicked(const std::string& click) {
  if (click == kNoticeButton) return NoticeButton();
  if (click.rfind(kRowClick, 0) != 0) return engine::GameObject::Find(click);
  const std::size_t space = click.find(' ', std::char_traits<char>::length(kRowClick));
  if (space == std::string::npos) return {};
  const std::string name = click.substr(std::char_traits<char>::length(kRowClick), space - std::char_traits<char>::length(kRowClick));
  return RowButton(name.c_str(), click.substr(space + 1).c_str());
}

// The raid id of the boss window 35 has centred; 0 without one.
int CentredBoss() {
  const auto go = Shown(kNewRaid);
  const auto window = go ? go->GetComponent<NewClanRaidWindow>() : engine::Ref<NewClanRaidWindow>();
  const auto& entry = window ? window->Selection() : engine::Ref<BossEntry>();
  const auto boss = entry ? entry->get_Definition() : nullptr;
  return boss ? boss->GetSettings().raidId : 0;
}

// Window 35's carousel moved to the lich, where the rules list it among the raid bosses.
void CentreTheLich() {
  const auto go = Shown(kNewRaid);
  const auto window = go ? go->GetComponent<NewClanRaidWindow>() : engine::Ref<NewClanRaidWindow>();
  const auto& nodes = RulesHosts::Current().mapNodes;
  if (!window || !window->carousel || !nodes) return;
  int index = 0;
  for (const auto& node : nodes()) {
    const auto raid = std::dynamic_pointer_cast<const RaidNode>(node);
    if (!raid) continue;
    if (raid->GetSettings().raidId == kLich) break;
    ++index;
  }
  window->carousel->MoveToIndex(index, 0.0f);
}

void SetGems(std::int64_t gems) {
  if (const auto& profile = GameData::Profile()) profile->SetGems(gems, 0);
}

void Type(const std::string& path, const std::string& text) {
  if (auto field = engine::GameObject::Find(path)) {
    if (auto input = field->GetComponent<engine::InputField>()) input->set_text(text);
  }
}

class ClanWalkTest : public testing::RunnerWalkTest {
 protected:
  static void ExpectGolden(const std::string& name, const std::string& text) {
    std::string file = name;
    for (char& c : file) {
      if (c == ' ') c = '_';
    }
    const std::string golden = "tests/app/golden/clan_walk_" + file + ".txt";
    if (const char* update = std::getenv("RIPOSTE_UPDATE_GOLDEN"); update && *update == '1') {
      ASSERT_TRUE(engine::WriteFileAtomic((riposte::testing::SourceRoot() / golden).string(), text));
    }
    EXPECT_EQ(text, riposte::testing::ReadSourceFile(golden)) << golden;
  }
};

TEST_F(ClanWalkTest, APlayerJoinsAndLeavesAClanThenFoundsLeadsAndDisbandsItsOwn) {
  const std::string row = At(kSearchPanel, "Clans/Content/ClanRow(Clone)");
  const std::string members = std::string(kClanWindow) + "/MembersTab";
  std::vector<Walk::Step> steps = {
      {"online", [] { return OnlineNotifier::Instance().IsOnline() && GameData::Profile(); }, "",
       nullptr, ""},
      {"clan button", ClickableAt(kClanWalkClanButton), kClanWalkClanButton, nullptr, ""},
      {"recommended", [row] { return Clickable(row); }, "", nullptr, kSearch},
      {"search typed", ClickableAt(At(kSearchPanel, "SearchButton")), "",
       [] {
         if (auto field = engine::GameObject::Find(At(kSearchPanel, "NameInput"))) {
           if (auto input = field->GetComponent<engine::InputField>()) input->set_text("wol");
         }
       },
       ""},
      {"search", ClickableAt(At(kSearchPanel, "SearchButton")), At(kSearchPanel, "SearchButton"),
       nullptr, ""},
      {"found", [row] { return Clickable(row); }, "", nullptr, kSearch},
      {"open the clan", [row] { return Clickable(row); }, row, nullptr, ""},
      {"other clan", ClickableAt(At(kClanWindow, "Pages/CardPage/Join")), "", nullptr, kClanWindow},
      {"join", ClickableAt(At(kClanWindow, "Pages/CardPage/Join")),
       At(kClanWindow, "Pages/CardPage/Join"), nullptr, ""},
      {"join hint", ClickableAt(At(kValueDialog, "FirstButton")), "", nullptr, kValueDialog},
      {"hint closed", ClickableAt(At(kValueDialog, "FirstButton")), At(kValueDialog, "FirstButton"),
       nullptr, ""},
      {"own clan", ClickableAt(members), "", nullptr, kClanWindow},
      {"members", ClickableAt(members), members, nullptr, ""},
      {"members shown", ClickableAt(At(kClanWindow, "Pages/MembersPage/LeaveButton")), "", nullptr,
       kClanWindow},
      {"leave", ClickableAt(At(kClanWindow, "Pages/MembersPage/LeaveButton")),
       At(kClanWindow, "Pages/MembersPage/LeaveButton"), nullptr, ""},
      {"leave asked", ClickableAt(At(kDialog, "FirstButton")), At(kDialog, "FirstButton"), nullptr,
       ""},
      // The search waits under the notice (only the top window is drawn).
      {"left",
       [] {
         const auto windows = engine::GameObject::Find("UiRoot/WindowLayer/Windows");
         return windows && windows->transform()->Find("ClanSearchWindow(Clone)") && Clickable(At(kDialog, "FirstButton"));
       },
       "", nullptr, kDialog},
      {"notice closed", ClickableAt(At(kDialog, "FirstButton")), At(kDialog, "FirstButton"),
       nullptr, ""},
      {"found a clan", ClickableAt(At(kSearch, "CreateButton")), At(kSearch, "CreateButton"),
       nullptr, ""},
      {"create window", ShownAt(kCreate), "", [] { SetGems(10); }, ""},
      {"name typed", ClickableAt(At(kCreate, "FirstButton")), "",
       [] {
         Type(At(kCreate, "FormHolder/ClanProfileForm/NameInput"), "foxes");
         Type(At(kCreate, "FormHolder/ClanProfileForm/DescriptionInput"), "Quick and quiet.");
       },
       ""},
      {"short of gems", ClickableAt(At(kCreate, "FirstButton")), At(kCreate, "FirstButton"),
       nullptr, ""},
      // The shop's notice has its one button on the second place.
      {"gems notice", ClickableAt(At(kDialog, "SecondButton")), "", nullptr, kDialog},
      {"gems notice closed", ClickableAt(At(kDialog, "SecondButton")), At(kDialog, "SecondButton"),
       [] { SetGems(100); }, ""},
      {"enough gems", ClickableAt(At(kCreate, "FirstButton")), At(kCreate, "FirstButton"), nullptr,
       ""},
      {"found asked", ClickableAt(At(kDialog, "FirstButton")), "", nullptr, kDialog},
      {"found", ClickableAt(At(kDialog, "FirstButton")), At(kDialog, "FirstButton"), nullptr, ""},
      {"founded", [] { return OwnClanId() != 0 && Clickable(At(kClanWindow, "MembersTab")); }, "",
       nullptr, kClanWindow},
      {"newcomers", [] { return true; }, "",
       [] {
         const std::string id = std::to_string(OwnClanId());
         ClanWalkServer("clan join " + id + " fox-finn");
         ClanWalkServer("clan join " + id + " fox-edda");
         ClanWalkServer("clan join " + id + " fox-bjorn");
         ClanWalkServer("clan role fox-bjorn 2 by @self");
       },
       ""},
      {"joined", [] { return MemberCount() == 4 && RoleOf("Bjorn") == 2; },
       At(kClanWindow, "MembersTab"), nullptr, ""},
      {"leader members", RowButtonShown("Finn", "Promote"), "", nullptr, kClanWindow},
      {"promote", RowButtonShown("Finn", "Promote"), RowClick("Finn", "Promote"), nullptr, ""},
      {"promote asked", ClickableAt(At(kDialog, "FirstButton")), "", nullptr, kDialog},
      {"promote confirmed", ClickableAt(At(kDialog, "FirstButton")), At(kDialog, "FirstButton"),
       nullptr, ""},
      {"promoted",
       [] { return RoleOf("Finn") == 3 && static_cast<bool>(RowButton("Finn", "Demote")); }, "",
       nullptr, ""},
      {"demote", RowButtonShown("Finn", "Demote"), RowClick("Finn", "Demote"), nullptr, ""},
      {"demote confirmed", ClickableAt(At(kDialog, "FirstButton")), At(kDialog, "FirstButton"),
       nullptr, ""},
      {"demoted", [] { return RoleOf("Finn") == 4; }, "", nullptr, ""},
      {"kick", RowButtonShown("Edda", "Kick"), RowClick("Edda", "Kick"), nullptr, ""},
      {"kick asked", ClickableAt(At(kDialog, "FirstButton")), "", nullptr, kDialog},
      {"kick confirmed", ClickableAt(At(kDialog, "FirstButton")), At(kDialog, "FirstButton"),
       nullptr, ""},
      {"kicked", [] { return MemberCount() == 3 && RoleOf("Edda") == 0; }, "", nullptr, ""},
      {"hand over", RowButtonShown("Bjorn", "Promote"), RowClick("Bjorn", "Promote"), nullptr, ""},
      {"hand over asked", ClickableAt(At(kDialog, "FirstButton")), "", nullptr, kDialog},
      {"handed over", ClickableAt(At(kDialog, "FirstButton")), At(kDialog, "FirstButton"), nullptr,
       ""},
      {"officer", [] { return RoleOf("Bjorn") == 1 && RoleOf("Raider_1") == 2 && !Shown(kDialog); },
       "", nullptr, kClanWindow},
      {"card", ClickableAt(At(kClanWindow, "CardTab")), At(kClanWindow, "CardTab"), nullptr, ""},
      {"profile", ClickableAt(At(kClanWindow, "Pages/CardPage/Profile")),
       At(kClanWindow, "Pages/CardPage/Profile"), nullptr, ""},
      {"profile window", ClickableAt(At(kProfile, "FirstButton")), "",
       [] {
         Type(At(kProfile, "FormHolder/ClanProfileForm/DescriptionInput"),
              "Quick, quiet and many.");
       },
       kProfile},
      {"save", ClickableAt(At(kProfile, "FirstButton")), At(kProfile, "FirstButton"), nullptr, ""},
      {"saved",
       [] {
         const auto clans = ClanManager::Current();
         const auto& clan = clans ? clans->OwnClan() : nullptr;
         const auto& profile = clan ? clan->get_profile() : nullptr;
         return profile && profile->get_description().value_or("") == "Quick, quiet and many." && !Shown(kProfile);
       },
       "",
       [] {
         // The lich asks dan 5.
         OnlineRun::InProcessServer()->Post([] {
           const std::string user = GameData::Instance().GetUserId().value_or("");
           if (auto* self = OnlineRun::InProcessServer()->players().Of(user)) self->dan = 5;
         });
         ClanWalkServer("update @self");
       },
       ""},
      {"members again",
       [] { return PlayerState::GetDan() == 5 && Clickable(At(kClanWindow, "MembersTab")); },
       At(kClanWindow, "MembersTab"), nullptr, ""},
      {"new raid", ClickableAt(At(kClanWindow, "Pages/MembersPage/NewRaidButton")),
       At(kClanWindow, "Pages/MembersPage/NewRaidButton"), nullptr, ""},
      {"new raid window", ClickableAt(At(kNewRaid, "Bosses/Next")), "", nullptr, kNewRaid},
      {"pick the lich", ClickableAt(At(kNewRaid, "Bosses/Next")), "", CentreTheLich, ""},
      {"lich", [] { return CentredBoss() == kLich && Clickable(At(kNewRaid, "CreateButton")); }, "",
       nullptr, kNewRaid},
      {"lich picture", [] { return true; }, "",
       [] { riposte::testing::ExpectFrameLooksLikeGolden("tests/app/golden/clan_walk_lich.png"); },
       ""},
      // The lich's tickets are not held: the confirm offers the pack that sells them for gems.
      {"create raid", ClickableAt(At(kNewRaid, "CreateButton")), At(kNewRaid, "CreateButton"),
       nullptr, ""},
      {"buy asked", ClickableAt(At(kDialog, "FirstButton")), "", nullptr, kDialog},
      {"buy tickets", ClickableAt(At(kDialog, "FirstButton")), At(kDialog, "FirstButton"), nullptr,
       ""},
      // The purchase's notice closed, the raid opens.
      {"bought", ClickableAt(At(kBought, "FirstButton")), "", nullptr, kBought},
      {"bought notice closed", ClickableAt(At(kBought, "FirstButton")), At(kBought, "FirstButton"),
       nullptr, ""},
      {"raid room", ClickableAt(At(kRoom, "CancelButton")), At(kRoom, "CancelButton"), nullptr, ""},
      {"cancel asked", ClickableAt(At(kDialog, "FirstButton")), At(kDialog, "FirstButton"), nullptr,
       ""},
      {"raid closed", [] { return !Shown(kRoom) && static_cast<bool>(NoticeButton()); },
       kNoticeButton, nullptr, ""},
      {"raid gone", [] { return !Shown(kRoom) && !Shown(kDialog); }, "",
       [] {
         // The leadership comes back and the others go.
         ClanWalkServer("clan leader @self");
         ClanWalkServer("clan leave fox-finn");
         ClanWalkServer("clan leave fox-bjorn");
       },
       ""},
      // The raid took the player to the fight list (screen 4), where the clan window opens from
      // the clan manager as the lobby's clan entry opens it.
      {"alone",
       [] {
         return MemberCount() == 1 && RoleOf("Raider_1") == 1 && !Shown(kRoom) && !Shown(kDialog);
       },
       "", [] { ClanManager::Current()->ShowOwnClanWindow(0); }, ""},
      // It opens on the members tab.
      {"disband", ClickableAt(At(kClanWindow, "Pages/MembersPage/DisbandButton")),
       At(kClanWindow, "Pages/MembersPage/DisbandButton"), nullptr, ""},
      {"disband asked", ClickableAt(At(kDialog, "FirstButton")), At(kDialog, "FirstButton"),
       nullptr, ""},
      {"no clan", ClickableAt(At(kNoClan, "FindButton")), "", nullptr, kNoClan},
      {"find", ClickableAt(At(kNoClan, "FindButton")), At(kNoClan, "FindButton"), nullptr, ""},
      {"search again", [row] { return OwnClanId() == 0 && Clickable(row) && !Shown(kNoClan); }, "",
       nullptr, ""},
  };
  Walk walk(std::move(steps), FindClicked);
  std::vector<std::string> requests;
  std::string windows;
  FollowWalk(walk, "clan walk", [&] {
    // What was open when a step waited in vain.
    if (const auto open = engine::GameObject::Find("UiRoot/WindowLayer/Windows")) {
      windows = engine::HierarchyDump::DescribeTree(*open);
    }
    if (auto* server = OnlineRun::InProcessServer()) {
      requests.clear();
      for (const std::string& line : server->request_log()) {
        if (line.find("Clan") != std::string::npos) requests.push_back(line);
      }
    }
  });
  RunnerOptions options;
  options.online = true;
  options.nickname = "Raider_1";
  options.server_script = (riposte::testing::SourceRoot() / "server/scripts/clan_window.txt").string();
  options.max_frames = 12000;
  const std::string text = RunOnWalkClock(std::move(options));
  ASSERT_EQ(walk.Stuck(), "") << windows.substr(0, 8000);
  for (const auto& [name, tree] : walk.Trees()) ExpectGolden(name, tree);
  std::string lines;
  for (const std::string& line : requests) lines += line + "\n";
  ExpectGolden("requests", lines);
}

}  // namespace
}  // namespace riposte::app
