// The data check of the shipped stage files: every stage has a name of its own and every step
// it holds, nested ones too, is a kind the game builds, so a stage never fails only when a
// player reaches it. Loading a stage tells the same faults in the log.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/text/text_template.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "quests/quest_services.h"
#include "quests/quest_stage.h"
#include "quests/script_runtime.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/source_files.h"
#include "tests/support/quest_services_install.h"

namespace riposte {
namespace {

class ShippedStagesTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ScriptedStep::RegisterBuiltInKinds();
  }
  void TearDown() override {
    ScriptRuntime::DestroyInstance();
    InstallTestGameServices(nullptr);
    EngineTest::TearDown();
  }
};

TEST_F(ShippedStagesTest, EveryShippedStageIsNamedOnceAndHoldsOnlyBuiltSteps) {
  const std::filesystem::path folder = testing::SourceRoot() / "assets" / "data";
  std::set<std::string> names;
  int stages = 0;
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    const std::string name = file.path().filename().string();
    if (name.rfind("stages_", 0) != 0 || file.path().extension() != ".xml") continue;
    SCOPED_TRACE(name);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(file.path().c_str()));
    for (pugi::xml_node node : doc.document_element().children("stage")) {
      QuestStage stage(node, name);
      ++stages;
      EXPECT_FALSE(stage.Name.empty());
      EXPECT_TRUE(names.insert(stage.Name).second) << "a second stage named " << stage.Name;
      EXPECT_EQ(stage.UnbuiltSteps(), std::vector<std::string>()) << "in the stage " << stage.Name;
    }
  }
  EXPECT_GE(stages, 4);
  EXPECT_TRUE(names.contains("tutorial"));
}

TEST_F(ShippedStagesTest, LoadingAStageTellsANamelessOneATakenNameAndAnUnbuiltStep) {
  InstallTestQuestServices();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(
      "<Stages><stage><steps><empty/></steps></stage>"
      "<stage name='a'><steps><empty/></steps></stage>"
      "<stage name='a'><steps><dialog><button type='first'><noSuchStep/></button></dialog></steps></stage>"
      "</Stages>"));
  for (pugi::xml_node node : doc.document_element().children("stage")) {
    GameServices::Current().RegisterStage(node, "stages_bad.xml");
  }
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "A stage of stages_bad.xml has no name"));
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "The stage name a of stages_bad.xml is taken"));
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "holds the step 'noSuchStep'"));
}

}  // namespace
}  // namespace riposte
