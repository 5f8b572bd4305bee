/*
 * Builds the layout test scene from the shipped XML and from faulty texts, and checks what the
 * panel shows, what its buttons change and which texts are refused. The fixture switches the
 * application to playing before a scene is built. The first test then runs a frame after each
 * build, so the panel has started before its entries and captions are read. The last test drives a
 * fuzz entry point, declared here by hand, with mutations of three seed texts.
 */
#include "ui/lists/layout_test_scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/source_files.h"
#include "ui/pool_manager.h"

namespace riposte::testing {
int FuzzLayoutTestScene(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

class LayoutTestSceneTest : public engine::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::Application::set_isPlaying(true);
  }
  int Errors() { return static_cast<int>(log().Count(engine::LogType::Error)); }
};

TEST_F(LayoutTestSceneTest, TheShippedSceneShowsItsFirstContainerAndTheButtonsWorkIt) {
  std::string error;
  auto panel = LayoutTestScene::Build(testing::ReadSourceFile("assets/data/layout_test_scene.xml"), &error);
  ASSERT_TRUE(panel) << error;
  Frame();  // Start
  ASSERT_EQ(panel->entries.size(), 3u);
  EXPECT_EQ(panel->entries[0].root->name(), "Row");
  EXPECT_TRUE(panel->entries[0].root->activeSelf());
  EXPECT_FALSE(panel->entries[1].root->activeSelf());
  EXPECT_TRUE(panel->entries[1].container->vertical());
  // The row snaps and does not loop; the switches' captions say so.
  EXPECT_EQ(panel->snapLabel->text(), "Snap: on");
  EXPECT_EQ(panel->loopLabel->text(), "Loop: off");
  // The button acts on the current container, here the first one. It held nothing before, so five
  // added items make a child count of exactly 5.
  panel->buttons[LayoutContainerTestPanel::kAddFive]->onClick().Invoke();
  EXPECT_EQ(panel->GetCurrentContainer()->ChildCount(), 5);
  panel->buttons[LayoutContainerTestPanel::kNext]->onClick().Invoke();
  EXPECT_TRUE(panel->entries[1].root->activeSelf());
  EXPECT_EQ(panel->loopLabel->text(), "Loop: on");
  // A second opening replaces the first; destroying a scene with filled containers is quiet.
  auto again = LayoutTestScene::Build(testing::ReadSourceFile("assets/data/layout_test_scene.xml"), &error);
  ASSERT_TRUE(again);
  Frame();
  // Nothing in the test destroys the first panel, so its reference turning false shows that the
  // second Build did it.
  EXPECT_FALSE(panel);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(LayoutTestSceneTest, TextsThatAreNoSceneBuildNothing) {
  const std::string many = [] {
    std::string text = "<layoutTestScene>";
    // One container above the limit in otherwise well-formed text, so only the count can cause the
    // refusal.
    for (int i = 0; i < LayoutTestScene::kMaxContainers + 1; ++i) text += "<container/>";
    return text + "</layoutTestScene>";
  }();
  for (const std::string& text : {std::string("not xml <"), std::string("<scene><container/></scene>"),
                                  std::string("<layoutTestScene/>"), many,
                                  std::string("<layoutTestScene><container axis=\"diagonal\"/></layoutTestScene>")}) {
    std::string error;
    EXPECT_FALSE(LayoutTestScene::Build(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    // A refused text must leave no scene object behind, so the object is also searched for by
    // name.
    EXPECT_FALSE(engine::GameObject::Find(LayoutTestScene::kObjectName)) << text;
  }
  // Out-of-range sizes are clamped, not refused.
  std::string error;
  // The width of -5 rises to 1 and the height of 1e30 falls to kMaxExtent.
  auto panel = LayoutTestScene::Build(
      "<layoutTestScene><container width=\"-5\" height=\"1e30\"/></layoutTestScene>", &error);
  ASSERT_TRUE(panel) << error;
  auto rect = panel->entries[0].root->GetComponent<engine::RectTransform>();
  EXPECT_EQ(rect->sizeDelta().x, 1.0f);
  EXPECT_EQ(rect->sizeDelta().y, LayoutTestScene::kMaxExtent);
}

TEST_F(LayoutTestSceneTest, MutatedScenesNeverCrashTheReader) {
  const std::vector<std::string> seeds = {
      testing::ReadSourceFile("assets/data/layout_test_scene.xml"),
      "<layoutTestScene itemSize=\"0\"><container axis=\"vertical\" spacing=\"-1\"/></layoutTestScene>",
      "<layoutTestScene><container width=\"nan\" height=\"inf\" loop=\"maybe\"/></layoutTestScene>"};
  testing::ReplaySeedMutations(testing::FuzzLayoutTestScene, seeds, 300, 113);
}

}  // namespace
}  // namespace riposte
