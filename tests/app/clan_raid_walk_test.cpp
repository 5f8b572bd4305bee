// The clan walked in the runner against the in-process game server, whose clock moves with the
// frames: the player, an adept of the scripted Blades, sees a newcomer join, be promoted and open
// a raid (its toast, its notice row in the clan chat); muted in the raid chat, the raid page
// refuses it and the drawer goes back to the clan page; it joins the raid from the row short of
// tickets by buying them, watches the raid room fill, chats with the clan both ways, takes the
// leader's start from the battle's toast to the raid battle screen and is kicked. Each step waits
// for what it needs, bounded by the run's frames; the trees at the steps and the server's clan
// and raid requests read as their golden texts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/online_run.h"
#include "app/runner_options.h"
#include "online/clans/clan_feed_service.h"
#include "online/clans/clan_manager.h"
#include "online/clans/clan_raid_client.h"
#include "online/lobby/raid_lobby.h"
#include "online/online_notifier.h"
#include "online/online_records.h"
#include "platform/engine/frame_phases.h"
#include "platform/ui/selectable.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "tests/app/runner_walk_fixture.h"
#include "ui/widgets/toast_panel.h"
#include "tests/app/runner_walk_steps.h"
#include "ui/windows/dialog_window.h"
#include "tests/support/source_files.h"
#include "server/game_server.h"

namespace riposte::app {
namespace {

using testing::Clickable;
using testing::ClickableAt;
using testing::FileName;
using testing::Lines;
using testing::Shown;
using testing::ShownAt;
using testing::Walk;

constexpr const char* kLobby = "UiRoot/PanelsB/RaidLobby";
constexpr const char* kHandle = "UiRoot/PanelsB/RaidLobby/Drawer/Handle";
constexpr const char* kClanRaidWalkJoin =
    "UiRoot/PanelsB/RaidLobby/Drawer/Panel/Pages/ClanPage/ChatPanel(Clone)/Chat/Rows/"
    "NoticeRow(Clone)/Details/JoinButton";
constexpr const char* kClanRaidWalkRaidTab = "UiRoot/PanelsB/RaidLobby/Drawer/Panel/Tabs/RaidTab";
constexpr const char* kClanRaidWalkDialog = "UiRoot/WindowLayer/Windows/DialogWindow(Clone)";
constexpr const char* kClanRaidWalkRoom = "UiRoot/WindowLayer/Windows/ClanRaidRoomWindow(Clone)";
// The box's first button: the mute notice's close, the purchase's buy.
constexpr const char* kClanRaidWalkBoxButton =
    "UiRoot/WindowLayer/Windows/DialogWindow(Clone)/FirstButton";
constexpr const char* kClanRaidWalkBought =
    "UiRoot/WindowLayer/Windows/OnlineDialogWindow(Clone)/FirstButton";
constexpr const char* kToast = "ToastPanel";
constexpr const char* kToastButton = "ToastPanel/Panel/Button";
constexpr const char* kClanRaidWalkBattle = "ListCanvas/RaidBattleScreen";
constexpr const char* kClanRaidWalkWindows = "UiRoot/WindowLayer/Windows";
// The lich: its tickets come by a pack, and the player starts with none.
constexpr std::int32_t kClanRaidWalkLich = 12;
constexpr std::size_t kLichMembers = 6;
constexpr long long kClanRaidWalkTutorialDoneFrame = 300;

// A line of the server's script, the run's own player standing for @self.
void ClanRaidWalkServer(const std::string& line) {
  const std::string user = GameData::Exists() ? GameData::Instance().GetUserId().value_or("") : std::string();
  if (auto failed = OnlineRun::InProcessServer()->Execute(OnlineRun::NameSelf(line, user))) {
    ADD_FAILURE() << line << ": " << failed->Text();
  }
}

std::size_t MembersOfTheRaid() {
  const ClanRaidClient* raids = ClanRaidClient::Current();
  const auto raid = raids ? raids->FindRaidByBoss(kClanRaidWalkLich) : nullptr;
  return raid ? raid->get_members().size() : 0;
}

bool ClanHolds(const char* name, int role) {
  const auto clans = ClanManager::Current();
  if (!clans || !clans->OwnClan()) return false;
  for (const auto& member : clans->OwnClan()->get_members()) {
    if (member && member->get_display_name().value_or("") == name) return static_cast<int>(member->get_role()) == role;
  }
  return false;
}

bool ClanChatHolds(const std::string& text) {
  const auto feed = ClanFeedService::Current();
  const auto* lines = feed ? feed->GetMessages(ClanFeedService::kClan) : nullptr;
  if (!lines) return false;
  for (const auto& line : *lines) {
    const auto* entry = dynamic_cast<const ChatEntry*>(line.get());
    if (entry && entry->message.find(text) != std::string::npos) return true;
  }
  return false;
}

// The drawer's selected page; 0 without a lobby.
int SelectedPage() {
  const auto lobby = RaidLobby::Existing();
  return lobby ? lobby->SelectedType() : 0;
}

class ClanRaidWalkTest : public testing::RunnerWalkTest {};

TEST_F(ClanRaidWalkTest, ANewcomersRaidIsJoinedFromItsNoticeFilledStartedAndTheClanChatsAndMutes) {
  std::vector<Walk::Step> steps = {
      {"online",
       [] {
         const auto clans = ClanManager::Current();
         return OnlineNotifier::Instance().IsOnline() && GameData::Profile() && clans && clans->OwnClan();
       },
       "", nullptr, ""},
      {"handle", ShownAt(kHandle), "", nullptr, ""},
      // The lich asks dan 5 of its raiders: the player has reached it, and holds the gems for its
      // tickets.
      {"newcomer", [] { return true; }, "",
       [] {
         GameData::AddGems(20, 0, false);
         ClanRaidWalkServer("update @self dan 5");
         ClanRaidWalkServer("clan join 100 rook");
       },
       ""},
      {"joined", [] { return ClanHolds("Rook", 4); }, "",
       [] { ClanRaidWalkServer("clan role rook 2 by mate"); }, ""},
      {"promoted", [] { return ClanHolds("Rook", 2); }, "", [] { ClanRaidWalkServer("clanraid open rook 12"); },
       ""},
      {"toast", [] { return MembersOfTheRaid() == 1 && Shown(kToast); }, "", nullptr, kToast},
      {"open the drawer", ClickableAt(kHandle), kHandle, nullptr, ""},
      {"notice row", ClickableAt(kClanRaidWalkJoin), "", nullptr, kLobby},
      // The raid page opens; muted there, the page refuses the player with the mute's end and
      // the drawer goes back to the clan page, the raid tab out of reach until the mute ends.
      {"raid tab", ClickableAt(kClanRaidWalkRaidTab), kClanRaidWalkRaidTab, nullptr, ""},
      {"raid page",
       [] { return SelectedPage() == RaidLobby::kRaidPage && !Shown(kClanRaidWalkDialog); }, "",
       nullptr, kLobby},
      {"mute", [] { return true; }, "", [] { ClanRaidWalkServer("mute @self 2 600000"); }, ""},
      // The box names the mute's end on the wall clock the server started from: read, not kept.
      {"muted",
       [] {
         const auto box = Shown(kClanRaidWalkDialog);
         const auto dialog = box ? box->GetComponent<DialogWindow>() : engine::Ref<DialogWindow>();
         return dialog && dialog->bodyText.find("raid chat again at") != std::string::npos &&
                Clickable(kClanRaidWalkBoxButton) && SelectedPage() == RaidLobby::kClanPage;
       },
       "", nullptr, ""},
      {"mute notice closed", ClickableAt(kClanRaidWalkBoxButton), kClanRaidWalkBoxButton, nullptr,
       ""},
      {"raid page refused",
       [] {
         const auto tab = engine::GameObject::Find(kClanRaidWalkRaidTab);
         const auto button = tab ? tab->GetComponent<engine::Selectable>() : engine::Ref<engine::Selectable>();
         return !Shown(kClanRaidWalkDialog) && SelectedPage() == RaidLobby::kClanPage && button &&
                !button->interactable();
       },
       "", nullptr, kLobby},
      // Without tickets the row offers them for gems first; bought, it joins.
      {"join", ClickableAt(kClanRaidWalkJoin), kClanRaidWalkJoin, nullptr, ""},
      {"buy", ClickableAt(kClanRaidWalkBoxButton), kClanRaidWalkBoxButton, nullptr,
       kClanRaidWalkWindows},
      // The purchase's notice closed, the row joins.
      {"bought", ClickableAt(kClanRaidWalkBought), kClanRaidWalkBought, nullptr,
       kClanRaidWalkWindows},
      {"room", [] { return MembersOfTheRaid() == 2 && Shown(kClanRaidWalkRoom); }, "",
       [] {
         for (const char* member : {"vexa", "frost", "wren", "mate"})
           ClanRaidWalkServer(std::string("clanraid join ") + member + " 12");
       },
       kClanRaidWalkRoom},
      {"room full", [] { return MembersOfTheRaid() == kLichMembers; }, "", nullptr,
       kClanRaidWalkRoom},
      {"chat", [] { return true; }, "",
       [] {
         ClanFeedService::Current()->SendChat("Ready when you are", ClanFeedService::kClan);
         ClanRaidWalkServer("chat 3 rook Welcome to the raid!");
       },
       ""},
      {"chat both ways",
       [] { return ClanChatHolds("Ready when you are") && ClanChatHolds("Welcome to the raid!"); },
       "", nullptr, ""},
      // The lobby steps aside while the room is up; it still holds the mute for the raid page.
      {"mute held",
       [] { return RaidLobby::Existing() && RaidLobby::Existing()->MuteMillis() != 0; }, "",
       nullptr, ""},
      {"start", [] { return true; }, "", [] { ClanRaidWalkServer("clanraid start rook"); }, ""},
      // Away from screen 4 the start is a toast whose button takes the player to the battle.
      {"battle toast",
       [] {
         const auto toast = ToastPanel::Existing();
         return toast && toast->IsShowing() && toast->bodyText().find("started") != std::string::npos &&
                Clickable(kToastButton);
       },
       "", nullptr, kToast},
      {"to the battle", ClickableAt(kToastButton), kToastButton, nullptr, ""},
      {"battle", ShownAt(kClanRaidWalkBattle), "", nullptr, kClanRaidWalkBattle},
      {"kick", [] { return true; }, "", [] { ClanRaidWalkServer("clan kick @self by mate"); }, ""},
      {"kicked",
       [] {
         const auto clans = ClanManager::Current();
         return clans && !clans->OwnClan() && !Shown(kClanRaidWalkRoom);
       },
       "", nullptr, kClanRaidWalkWindows},
  };
  Walk walk(std::move(steps));
  std::vector<std::string> requests;
  FollowWalk(walk, "clan walk", [&] {
    if (auto* server = OnlineRun::InProcessServer()) {
      requests.clear();
      for (const std::string& line : server->request_log()) {
        if (line.find("Clan") != std::string::npos || line.find("Chat") != std::string::npos) requests.push_back(line);
      }
    }
  });
  RunnerOptions options;
  options.online = true;
  options.nickname = "Walker_1";
  // Past the tutorial, as the README's drawer example has it.
  options.developer = true;
  options.commands.push_back({"tutorialDone", {}, kClanRaidWalkTutorialDoneFrame});
  options.server_script = (riposte::testing::SourceRoot() / "server/scripts/clan_raid_walk.txt").string();
  options.max_frames = 5000;
  const std::string text = RunOnWalkClock(std::move(options));
  ASSERT_EQ(walk.Stuck(), "") << text.substr(text.size() > 8000 ? text.size() - 8000 : 0);
  for (const auto& [name, tree] : walk.Trees()) testing::ExpectWalkGolden("clan_raid_walk_", FileName(name), tree);
  testing::ExpectWalkGolden("clan_raid_walk_", "requests", Lines(requests));
}

}  // namespace
}  // namespace riposte::app
