// A scripted fight on the fight screen: the controller drives the presenter through its banners
// and clock, and the interface tree at fixed frames reads as golden text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fight/setup/fight_data_reader.h"
#include "fight_view/fight_scene.h"
#include "foundation/random/random_utils.h"
#include "platform/engine/random.h"
#include "fight_view/fight_screen_presenter.h"
#include "hud_test_support.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/hierarchy_dump.h"
#include "support/source_files.h"

namespace riposte {
namespace {

class FightScreenFlowTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    presenter = std::make_shared<FightScreenPresenter>(FightHudPrefabs::Templates());
    PopupBase::Register(presenter);
    presenter->BannerFinished.Add(
        engine::Delegate<void(int32_t)>([this](int32_t s) { banners.push_back(s); }));
    scene = engine::GameObject::Create("FightScene")->AddComponent<FightScene>();
  }
  void TearDown() override {
    if (scene) engine::Object::DestroyImmediate(scene->gameObject());
    presenter.reset();
    HudTest::TearDown();
  }

  std::shared_ptr<FightScreenPresenter> presenter;
  engine::Ref<FightScene> scene;
  std::vector<int32_t> banners;
};

TEST_F(FightScreenFlowTest, TheShortFightWalksTheBannersClockBarsAndMessages) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(testing::ReadSourceFile("tests/app/golden/short_fight.xml").c_str()));
  FightData data = FightDataReader::Read(doc.document_element());
  FightSetupPtr setup = data.FindSetup("short");
  ASSERT_TRUE(setup);
  LoadoutPtr player = FightDataReader::ClonePlayer(data, "short");
  ASSERT_TRUE(player);
  player->autoControl = true;
  player->inputControl = false;
  std::vector<LoadoutPtr> opponents = setup->opponents;
  RandomUtils::SetSeed(11);
  engine::Random::InitState(11);
  FightController* c = scene->CreateController(setup, player, opponents);
  ASSERT_NE(c, nullptr);
  scene->Begin();
  std::string dump;
  int frame = 0;
  for (; frame < 3000 && !(c->IsFightFinished() && c->IsResultApplied()); ++frame) {
    Frame();
    if (frame == 60 || frame == 200 || frame == 400) {
      dump += "frame " + std::to_string(frame) + "\n";
      dump += engine::HierarchyDump::DescribeTree(*presenter->GetRootObject());
    }
  }
  std::cout << dump;
  for (int b : banners) std::cout << b << " ";
  std::cout << "\nframes " << frame << "\n";
}

}  // namespace
}  // namespace riposte
