// The own clan's members tab open in the runner while the server changes roles: each row's role
// text follows the push, another member's and the player's own, a promotion and a demotion, and
// a push that came while a question covered the window, as a player reading the open list sees it;
// and the list hidden while pushes come (another window over it, the card tab chosen, the window
// closed) shows the current roles, scrolled where the player left it, once it shows again.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/online_run.h"
#include "app/runner_options.h"
#include "online/clans/clan_manager.h"
#include "online/clans/clan_permissions.h"
#include "online/online_notifier.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/hierarchy_dump.h"
#include "profile/game_data.h"
#include "server/game_server.h"
#include "tests/app/runner_walk_fixture.h"
#include "tests/app/runner_walk_steps.h"
#include "ui/lists/layout_container.h"
#include "ui/text/label_alias.h"

namespace riposte::app {
namespace {

using testing::Walk;

constexpr const char* kMembers = "UiRoot/WindowLayer/Windows/ClanWindow(Clone)/Pages/MembersPage/Members/Content";
constexpr const char* kLeave = "UiRoot/WindowLayer/Windows/ClanWindow(Clone)/Pages/MembersPage/LeaveButton";
constexpr const char* kCancel = "UiRoot/WindowLayer/Windows/DialogWindow(Clone)/SecondButton";
constexpr const char* kList = "UiRoot/WindowLayer/Windows/ClanWindow(Clone)/Pages/MembersPage/Members";
constexpr const char* kRolesWalkNewRaidButton = "UiRoot/WindowLayer/Windows/ClanWindow(Clone)/Pages/MembersPage/NewRaidButton";
constexpr const char* kRaidClose = "UiRoot/WindowLayer/Windows/NewClanRaidWindow(Clone)/CloseButton";
constexpr const char* kClose = "UiRoot/WindowLayer/Windows/ClanWindow(Clone)/Pages/MembersPage/CloseButton";
constexpr const char* kCardTab = "UiRoot/WindowLayer/Windows/ClanWindow(Clone)/CardTab";
constexpr const char* kRolesWalkMembersTab = "UiRoot/WindowLayer/Windows/ClanWindow(Clone)/MembersTab";
// Below the others in rating, the last row: read only once the list is scrolled to its end.
constexpr const char* kLast = "Astrid";

void ClanRolesWalkServer(const std::string& line) {
  const std::string user = GameData::Exists() ? GameData::Instance().GetUserId().value_or("") : std::string();
  if (auto failed = OnlineRun::InProcessServer()->Execute(OnlineRun::NameSelf(line, user))) {
    ADD_FAILURE() << line << ": " << failed->Text();
  }
}

std::size_t ClanRolesWalkMemberCount() {
  const auto clans = ClanManager::Current();
  return clans && clans->OwnClan() ? clans->OwnClan()->get_members().size() : 0;
}

// The role the own clan's record gives the member of that name; 0 when none is in it.
int ClanRolesWalkRoleOf(const char* name) {
  const auto clans = ClanManager::Current();
  if (!clans || !clans->OwnClan()) return 0;
  for (const auto& member : clans->OwnClan()->get_members()) {
    if (member && member->get_display_name().value_or("") == name) return static_cast<int>(member->get_role());
  }
  return 0;
}

// The role text the open members tab shows on the row of that name; empty without the row.
std::string ShownRole(const std::string& name) {
  const auto content = testing::Shown(kMembers);
  if (!content) return {};
  const auto rows = content->transform();
  for (int i = 0; i < rows->childCount(); ++i) {
    const auto row = rows->GetChild(i);
    if (!row || !row->gameObject()->activeInHierarchy()) continue;
    const auto label = row->Find("Content/Profile/Name");
    const auto text = label ? label->GetComponent<LabelAlias>() : engine::Ref<LabelAlias>();
    if (!text || text->GetText() != name) continue;
    const auto role = row->Find("Content/RoleInfo/Role");
    const auto roleText = role ? role->GetComponent<LabelAlias>() : engine::Ref<LabelAlias>();
    return roleText ? roleText->GetText() : std::string();
  }
  return {};
}

std::function<bool()> Reads(const char* name, int role) {
  return [name, role] { return ShownRole(name) == ClanRoles::GetRoleText(role); };
}

engine::Ref<LayoutContainer> ShownList() {
  const auto list = testing::Shown(kList);
  return list ? list->GetComponent<LayoutContainer>() : engine::Ref<LayoutContainer>();
}

float ScrollOffset() {
  const auto list = ShownList();
  return list ? list->GetScrollOffset() : -1.0f;
}

class ClanRolesWalkTest : public testing::RunnerWalkTest {};

TEST_F(ClanRolesWalkTest, TheOpenMemberListShowsEachRoleThePushesGive) {
  const std::string script = (tempDir() / "roles.txt").string();
  std::ofstream(script) << "player wolf-lead Gorm dan 6\nplayer wolf-officer Sigrun dan 4\n"
                           "player wolf-member Astrid dan 2\n"
                           "clan create 1 Wolves level 2 icon 4,0,12\n"
                           "clan member 1 wolf-lead role 1 rating 420\n"
                           "clan member 1 wolf-officer role 2 rating 260\n"
                           "clan member 1 wolf-member role 4 rating 90\n";
  // More members than the list shows at once.
  const char* const more[] = {"Bodil", "Eirik", "Frida", "Halvar", "Ingrid", "Knut", "Liv", "Orm"};
  for (int i = 0; i < 8; ++i) {
    std::ofstream(script, std::ios::app) << "player wolf-" << i << ' ' << more[i] << " dan 3\nclan member 1 wolf-"
                                         << i << " role 4 rating " << 100 + i << '\n';
  }
  // The running player joins as a veteran; the reconnection loads the clan.
  std::ofstream(script, std::ios::app) << "clan member 1 * role 3 rating 150\nat 300 drop\n";
  float scrolled = 0.0f;
  std::vector<Walk::Step> steps = {
      {"in the clan", [] { return OnlineNotifier::Instance().IsOnline() && ClanRolesWalkMemberCount() == 12; }, "",
       [] { ClanManager::Current()->ShowOwnClanWindow(0); }, ""},
      {"members", [] { return Reads("Astrid", 4)() && Reads("Roles_1", 3)(); }, "",
       [] { ClanRolesWalkServer("clan role wolf-member 3"); }, ""},
      {"another promoted", Reads("Astrid", 3), "", [] { ClanRolesWalkServer("clan role @self 2"); }, ""},
      {"own promoted", Reads("Roles_1", 2), "", [] { ClanRolesWalkServer("clan role wolf-member 4 by wolf-officer"); }, ""},
      {"another demoted", Reads("Astrid", 4), kLeave, nullptr, ""},
      // A push while a question covers the window shows once the question is answered.
      {"leave asked", testing::ClickableAt(kCancel), "", [] { ClanRolesWalkServer("clan role wolf-member 3"); }, ""},
      {"pushed under the question", [] { return ClanRolesWalkRoleOf("Astrid") == 3; }, kCancel, nullptr, ""},
      {"question closed", Reads("Astrid", 3), "",
       [&scrolled] {
         ShownList()->SetScrollOffset(10000.0f);
         scrolled = ScrollOffset();
       },
       ""},
      // Another window over the list: it is hidden while the push comes.
      {"scrolled", [&scrolled] { return scrolled > 100.0f && ScrollOffset() == scrolled; }, kRolesWalkNewRaidButton, nullptr, ""},
      {"covered", [] { return testing::Clickable(kRaidClose) && !ShownList(); }, "",
       [] { ClanRolesWalkServer("clan role wolf-member 4"); }, ""},
      {"pushed under the window", [] { return ClanRolesWalkRoleOf(kLast) == 4; }, kRaidClose, nullptr, ""},
      {"uncovered", [&scrolled] { return Reads(kLast, 4)() && ScrollOffset() == scrolled; }, kCardTab, nullptr, ""},
      // Two pushes, the player's own among them, while the card tab is chosen.
      {"card tab", [] { return !ShownList() && testing::Clickable(kRolesWalkMembersTab); }, "",
       [] {
         ClanRolesWalkServer("clan role wolf-member 3");
         ClanRolesWalkServer("clan role @self 3");
       },
       ""},
      {"pushed under the card", [] { return ClanRolesWalkRoleOf(kLast) == 3 && ClanRolesWalkRoleOf("Roles_1") == 3; }, kRolesWalkMembersTab, nullptr, ""},
      {"members tab", [] { return Reads(kLast, 3)() && Reads("Roles_1", 3)(); }, kClose, nullptr, ""},
      // A push while the window is closed; opened again it reads the current roles.
      {"closed", [] { return !testing::Shown(kList); }, "", [] { ClanRolesWalkServer("clan role @self 2"); }, ""},
      {"pushed while closed", [] { return ClanRolesWalkRoleOf("Roles_1") == 2; }, "",
       [] { ClanManager::Current()->ShowOwnClanWindow(0); }, ""},
      {"reopened", [] { return Reads("Roles_1", 2)() && Reads(kLast, 3)(); }, "", nullptr, ""},
  };
  Walk walk(std::move(steps));
  std::string members;
  FollowWalk(walk, "clan roles walk", [&] {
    if (const auto open = engine::GameObject::Find(kMembers)) members = engine::HierarchyDump::DescribeTree(*open);
  });
  RunnerOptions options;
  options.online = true;
  options.nickname = "Roles_1";
  options.server_script = script;
  options.max_frames = 3000;
  RunOnWalkClock(std::move(options));
  EXPECT_EQ(walk.Stuck(), "") << members.substr(0, 6000);
}

}  // namespace
}  // namespace riposte::app
