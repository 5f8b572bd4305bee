/*
 * Checks two groups of helpers: those that make a component from a prefab, and those that pass a
 * lobby request to the installed ScreenHost. The prefab test registers a marker in code, loads it
 * and compares the copies' value and parent. The lobby test installs a recording host, flips its
 * flag between calls and reads back the order of what arrived.
 */
#include "ui/ui_utils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/screens/screen_host.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

class Marker : public engine::MonoBehaviour {
 public:
  void Init(int value) { this->value = value; }
  int value = 0;
};

class UiUtilsTest : public engine::testing::EngineTest {};

TEST_F(UiUtilsTest, InstantiateHelpersRefuseAMissingPrefabAndPlaceUnderTheOwner) {
  engine::Prefabs::Register("test/marker", "marker", [](engine::GameObject& root) {
    root.AddComponent<Marker>();
  });
  auto prefab = engine::Resources::Load<engine::GameObject>("test/marker");
  ASSERT_TRUE(prefab);
  auto prefabMarker = prefab->GetComponent<Marker>();
  auto owner = engine::GameObject::Create("owner")->AddComponent<Marker>();

  // A null prefab gives back a null reference instead of an object.
  EXPECT_FALSE(UiUtils::InstantiateAndInit(*owner, engine::Ref<Marker>(), 3));
  auto made = UiUtils::InstantiateAndInit(*owner, prefabMarker, 7);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->value, 7);

  EXPECT_FALSE(UiUtils::InstantiateUnder(owner, engine::Ref<Marker>()));
  auto placed = UiUtils::InstantiateUnder(owner, prefabMarker);
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->transform()->parent(), owner->transform());
}

class LobbyHost : public ScreenHost {
 public:
  bool HasRaidLobby() override { return lobby; }
  void NotifyRaidLobby() override { calls.push_back("notify"); }
  void RefreshRaidLobby() override { calls.push_back("refresh"); }
  bool lobby = false;
  std::vector<std::string> calls;
};

TEST_F(UiUtilsTest, TheLobbyIsAskedThroughTheScreenManagerOrDirectlyOnlyWhenItExists) {
  auto host = std::make_shared<LobbyHost>();
  ScreenHost::Install(host);
  UiUtils::NotifyLobbyIfPresent();
  UiUtils::NotifyLobby();
  host->lobby = true;
  UiUtils::NotifyLobbyIfPresent();
  // Three requests leave two entries, since the conditional one made while lobby was false reaches
  // neither method.
  EXPECT_EQ(host->calls, (std::vector<std::string>{"notify", "refresh"}));
  // The host is installed globally, so it is taken out again before the next test.
  ScreenHost::Install(nullptr);
}

}  // namespace
}  // namespace riposte
