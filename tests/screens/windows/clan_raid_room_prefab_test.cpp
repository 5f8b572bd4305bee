// Window 34 through the window registry: the leader's full room shows the boss's name, the full
// bar with its count, the three member rows with the kick on the others' and the empty row, the
// cancel and a pressable start, and looks as its golden.
#include "screens/windows/clan_raid_room_prefab.h"

#include <gtest/gtest.h>

#include "online/clans/clan_raid_room_window.h"
#include "platform/engine/application.h"
#include "tests/support/clan_room_scene.h"
#include "tests/support/golden_picture.h"
#include "tests/support/window_host_fixture.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

using Scene = testing::ClanRoomScene;

class ClanRaidRoomPrefabTest : public testing::WindowHostTest {
 protected:
  void SetUp() override {
    WindowHostTest::SetUp();
    ClanRaidRoomPrefab::Register();
    scene_.Install();
    Scene::Cache(22, "Vexa", protocol::PlayerStatus::OFFLINE);
    scene_.SetClan(Scene::Raid({Scene::kOwnId, 21, 22}));
  }
  void TearDown() override {
    scene_.Uninstall();
    WindowHostTest::TearDown();
  }
  engine::Ref<ClanRaidRoomWindow> OpenFull() {
    return engine::RefCast<ClanRaidRoomWindow>(WindowManager::Open(34, ClanRecordArgs{scene_.clan->get_raids().front()}));
  }
  Scene scene_;
};

TEST_F(ClanRaidRoomPrefabTest, TheLeadersFullRoomShowsEveryMemberAndAPressableStart) {
  auto window = OpenFull();
  ASSERT_TRUE(window);
  Frames(2);
  EXPECT_EQ(window->titleLabel->GetText(), "Swamp Ogre");
  EXPECT_EQ(window->countLabel->GetText(), "Fighters: 3 / 3");
  EXPECT_TRUE(window->startButton->gameObject()->activeInHierarchy());
  EXPECT_TRUE(window->startButton->interactable());
  EXPECT_TRUE(window->leaderButton->gameObject()->activeInHierarchy());
  EXPECT_FALSE(window->leaveButton->gameObject()->activeInHierarchy());
  EXPECT_FALSE(window->get_FirstButton()) << "the base's buttons are not the room's";
  ASSERT_EQ(window->memberList->Rows().size(), 4u);
  EXPECT_EQ(window->memberList->Rows()[2]->nameLabel->GetText(), "Vexa");
  EXPECT_TRUE(window->memberList->Rows()[3]->IsEmpty());
  EXPECT_TRUE(scene_.sent.empty()) << "opening and its first frames send nothing";
  EXPECT_FALSE(log().Contains(engine::LogType::Error, "Destroying assets")) << "the prefab's parts are assets";
}

TEST_F(ClanRaidRoomPrefabTest, LooksAsItsGoldenWhenFull) {
  engine::Application::set_isPlaying(true);
  ASSERT_TRUE(OpenFull());
  Frames(3);
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/window_34.png");
}

}  // namespace
}  // namespace riposte
