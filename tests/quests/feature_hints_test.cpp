/*
 * Checks that a hint starts the stage waiting for it once the tutorial is far enough, and no
 * longer does so after it is marked as shown. ShowOnce takes a bit, and the stage's condition
 * compares the current hint name with clan_raid, the name belonging to bit 8. Marking goes through
 * the recording hooks, which keep the mask and count the saves. The outcome is read from the
 * stage's State, where 0 means not run and 2 finished.
 */
#include "quests/feature_hints.h"

#include <gtest/gtest.h>

#include "profile/game_data.h"
#include "quests/quest_hosts.h"
#include "quests/quest_services.h"
#include "quests/script_runtime.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/quest_services_install.h"

namespace riposte {
namespace {

class RecordingHints : public FeatureHints::Hooks {
 public:
  bool HasProfile() override { return true; }
  std::int32_t GetMask() override { return mask; }
  void SetMask(std::int32_t m) override {
    mask = m;
    ++saves;
  }
  int GetTutorialState() override { return tutorial; }
  void SendPlayerVariable(const std::string&, std::int32_t value) override { sent.push_back(value); }
  std::int32_t mask = 0;
  int saves = 0;
  // The lowest state that lets a hint through: with 49 the stage stays at 0.
  int tutorial = 50;
  std::vector<std::int32_t> sent;
};

class FeatureHintsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    hooks = std::make_shared<RecordingHints>();
    QuestHosts::Modify([this](QuestHosts& hosts) { hosts.featureHints = hooks; });
    InstallTestQuestServices();
    doc.load_string(
        "<stage name='hint' repeatable='1'><triggers><featureHint/></triggers>"
        "<conditions><equal left='_hint' right='clan_raid'/></conditions><steps><empty/></steps></stage>");
    // The runtime owns the stage, so this pointer is valid only until TearDown destroys the
    // runtime.
    stage = ScriptRuntime::Instance().AddByType(std::make_unique<QuestStage>(doc.first_child(), "h.xml"));
  }
  void TearDown() override {
    ScriptRuntime::DestroyInstance();
    QuestHosts::Modify([](QuestHosts& hosts) { hosts.featureHints = nullptr; });
    InstallTestGameServices(nullptr);
    EngineTest::TearDown();
  }
  std::shared_ptr<RecordingHints> hooks;
  pugi::xml_document doc;
  QuestStage* stage = nullptr;
};

TEST_F(FeatureHintsTest, AHintRunsItsStageOnceTheTutorialIsDoneAndOnlyUntilMarked) {
  hooks->tutorial = 49;
  FeatureHints::ShowOnce(8);
  EXPECT_EQ(stage->State, 0);
  hooks->tutorial = 50;
  FeatureHints::ShowOnce(8);
  EXPECT_EQ(stage->State, 2);  // the hint name held while the conditions ran
  EXPECT_EQ(ScriptRuntime::Instance().Variables->hintName, "");
  FeatureHints::MarkShownByName("clan_raid");
  EXPECT_EQ(hooks->mask, 8);
  EXPECT_EQ(hooks->sent, (std::vector<std::int32_t>{8}));
  // Put back by hand, so that a wrongly repeated hint would show as 2.
  stage->State = 0;
  FeatureHints::ShowOnce(8);
  EXPECT_EQ(stage->State, 0);
}

TEST_F(FeatureHintsTest, BitZeroAndUnknownNamesCountAsShown) {
  EXPECT_TRUE(FeatureHints::IsShown(0));
  EXPECT_TRUE(FeatureHints::IsShownByName("no such hint"));
  FeatureHints::ShowOnce(0);
  EXPECT_EQ(stage->State, 0);
  FeatureHints::MarkShown(0);
  // Bit zero already counts as shown, so marking it saves nothing.
  EXPECT_EQ(hooks->saves, 0);
  // Marking a set bit stores the same mask again.
  FeatureHints::MarkShown(2);
  FeatureHints::MarkShown(2);
  EXPECT_EQ(hooks->mask, 2);
  EXPECT_EQ(hooks->saves, 2);
  // 3 has no name of its own, although bit 2 within it does.
  EXPECT_EQ(FeatureHints::NameOf(3), FeatureHints::kFallbackName);
  EXPECT_EQ(FeatureHints::BitOf("clan_joined"), 2);
}

}  // namespace
}  // namespace riposte
