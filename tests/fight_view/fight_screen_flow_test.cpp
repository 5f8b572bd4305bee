// A scripted fight on the fight screen: the controller drives the presenter through its banners
// and clock, and the interface tree at fixed frames reads as golden text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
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

// The scene, controller and presenter are all real here. The scene is not given the presenter,
// which is created first under its popup name, and the finished banners are collected in order for
// comparison at the end.
class FightScreenFlowTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    presenter = UiObject(FightScreenPresenter::kPopupName)->AddComponent<FightScreenPresenter>();
    presenter->SetTemplates(FightHudPrefabs::Templates());
    presenter->BannerFinished.Add(
        engine::Delegate<void(int32_t)>([this](int32_t s) { banners.push_back(s); }));
    scene = engine::GameObject::Create("FightScene")->AddComponent<FightScene>();
  }
  void TearDown() override {
    // The scene goes first, while the presenter and the rest of the interface still exist.
    if (scene) engine::Object::DestroyImmediate(scene->gameObject());
    HudTest::TearDown();
  }

  engine::Ref<FightScreenPresenter> presenter;
  engine::Ref<FightScene> scene;
  std::vector<int32_t> banners;
};

// The tree without the rectangles and renderers, so the golden text reads as the screen.
std::string Readable(const std::string& tree) {
  std::string out;
  std::istringstream in(tree);
  std::string line;
  while (std::getline(in, line)) {
    // "RectTransform {...}" with the separator after it, and the renderers.
    for (auto at = line.find("RectTransform {"); at != std::string::npos; at = line.find("RectTransform {")) {
      // The first closing brace ends the rectangle, so its text must hold no nested braces.
      // Without a closing brace the loop stops, as searching again would find the same spot
      // forever.
      auto end = line.find('}', at);
      if (end == std::string::npos) break;
      end += 1;
      // Taking the separator too turns "A: RectTransform {x}, Image" into "A: Image". At the end
      // of the line compare sees an empty rest and nothing more is removed.
      if (line.compare(end, 2, ", ") == 0) end += 2;
      line.erase(at, end - at);
    }
    for (auto at = line.find(", CanvasRenderer"); at != std::string::npos; at = line.find(", CanvasRenderer")) {
      line.erase(at, std::strlen(", CanvasRenderer"));
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

TEST_F(FightScreenFlowTest, TheShortFightReadsAsItsGoldenTree) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(testing::ReadSourceFile("tests/app/golden/short_fight.xml").c_str()));
  FightData data = FightDataReader::Read(doc.document_element());
  FightSetupPtr setup = data.FindSetup("short");
  ASSERT_TRUE(setup);
  LoadoutPtr player = FightDataReader::ClonePlayer(data, "short");
  ASSERT_TRUE(player);
  // The test sends no input, so the player's side is set to run by itself.
  player->autoControl = true;
  player->inputControl = false;
  // This copies the pointers, not the loadouts, so the health change at frame 280 reaches the
  // opponent the controller is using.
  std::vector<LoadoutPtr> opponents = setup->opponents;
  // Both generators are seeded before the controller is created, so draws made during creation
  // repeat as well.
  RandomUtils::SetSeed(11);
  engine::Random::InitState(11);
  FightController* c = scene->CreateController(setup, player, opponents);
  ASSERT_NE(c, nullptr);
  scene->Begin();
  std::string dump;
  int frame = 0;
  // The limit keeps a fight that never ends from hanging the test; the check on the applied result
  // then fails instead.
  for (; frame < 3000 && !(c->IsFightFinished() && c->IsResultApplied()); ++frame) {
    Frame();
    if (c->GetFightState() == kFightFighting) presenter->SetTimerVisible(true);
    // A scripted exchange: the opponent takes a critical head hit, the player a plain one.
    if (frame == 280) {
      // The loss is taken from the current health, five frames before the dump at 285, so that
      // dump shows the screen soon after the hits.
      opponents[0]->SetHealth(opponents[0]->GetHealth() - 300.0f);
      presenter->ShowHitMessage(nullptr, 1, true, true, true, false, false);
      player->SetHealth(player->GetHealth() - 100.0f);
      presenter->ShowHitMessage(nullptr, 0, false, false, false, false, true);
    }
    // Counting starts at 0 and the dump follows the update, so "frame 60" is the tree after 61
    // updates.
    if (frame == 60 || frame == 285 || frame == 330 || frame == 420) {
      dump += "frame " + std::to_string(frame) + "\n";
      dump += Readable(engine::HierarchyDump::DescribeTree(*presenter->GetRootObject()));
    }
  }
  EXPECT_TRUE(c->IsResultApplied());
  // The intro reports 1 and a round banner 2, so the 2 appearing twice stands for two rounds.
  EXPECT_EQ(banners, (std::vector<int32_t>{1, 2, 5, 2, 5}));
  EXPECT_EQ(presenter->GetSideRecord(1)->criticals, 1);
  EXPECT_EQ(presenter->GetSideRecord(0)->knockdowns, 1);
  const std::filesystem::path golden = testing::SourceRoot() / "tests" / "fight_view" / "golden" / "fight_screen_tree.txt";
  // Any value of the variable counts, even an empty one. The golden file is rewritten first, so
  // the comparison below then reads the new text.
  if (std::getenv("RIPOSTE_UPDATE_GOLDEN")) {
    ASSERT_TRUE(engine::WriteFileAtomic(golden.string(), dump));
  }
  EXPECT_EQ(dump, testing::ReadSourceFile("tests/fight_view/golden/fight_screen_tree.txt"));
}

}  // namespace
}  // namespace riposte
