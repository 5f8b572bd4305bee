/*
 * Sets up the process-wide state a step needs, then lets a test build a step from one XML string,
 * start it and read its effects from the profile, the runtime or the hooks. Load parses, creates
 * and wires a step, and Run also starts it. Both return raw pointers into a list the fixture owns,
 * so they stay valid until TearDown. TearDown takes the pieces out again so that the next test
 * starts without them.
 */
#pragma once
// A fixture for the step kinds that act on the profile and the layers above: the built-in kinds,
// a blank profile at a fixed clock, the recording hooks, and steps loaded from one element whose
// finishes are counted.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

#include "core/util/template_text.h"
#include "foundation/text/text_template.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/player_profile.h"
#include "quests/quest_hosts.h"
#include "storage/stored_data.h"
#include "quests/quest_services.h"
#include "quests/script_runtime.h"
#include "quests/step_chain.h"
#include "tests/support/data_files_fixture.h"
#include "tests/support/step_hooks_fake.h"
#include "ui/templates/template_context.h"
#include "tests/support/quest_services_install.h"

namespace riposte::testing {

class StepKindTest : public DataFilesTest {
 protected:
  static constexpr std::int64_t kNow = 1'700'000'000;

  void SetUp() override {
    DataFilesTest::SetUp();
    InitPaths();
    InstallTestQuestServices();
    TextTemplate::ClearCache();
    TemplateContext::InstallAsTemplateContext();
    profileDoc_.load_string("<User/>");
    GameData::SetProfile(std::make_shared<PlayerProfile>(profileDoc_.first_child()));
    GameData::SetClock(kNow);
    QuestHosts::Modify([&](QuestHosts& hosts) { hosts.steps = hooks; });
  }
  void TearDown() override {
    QuestHosts::Modify([&](QuestHosts& hosts) { hosts.steps = nullptr; });
    // The steps are destroyed while the runtime and the game services are still in place.
    steps_.clear();
    ScriptRuntime::DestroyInstance();
    TextTemplate::ClearCache();
    InstallTestGameServices(nullptr);
    DataFilesTest::TearDown();
  }

  // The step of the element, loaded; its finishes count in `finished`.
  ScriptedStep* Load(const std::string& xml) {
    // This document ends with the call, so a step that kept a node of it past its own Load would
    // dangle.
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml.c_str())) << xml;
    steps_.push_back(ScriptedStep::Create(doc.first_child().name()));
    ScriptedStep* step = steps_.back().get();
    step->Load(doc.first_child());
    step->AddHandler(ScriptedStep::kCompleted, StepChain::Callback(step, [this](StepData) { ++finished; }));
    return step;
  }
  ScriptedStep* Run(const std::string& xml) {
    ScriptedStep* step = Load(xml);
    step->Start(std::make_shared<StageVariables>());
    return step;
  }
  PlayerProfile& profile() { return *GameData::Profile(); }
  QuestStage* AddStage(const std::string& xml) {
    docs_.push_back(std::make_unique<pugi::xml_document>());
    EXPECT_TRUE(docs_.back()->load_string(xml.c_str())) << xml;
    // The stage is built on a node, which is only a handle into its document, so docs_ keeps the
    // document until after TearDown has destroyed the runtime.
    return ScriptRuntime::Instance().AddByType(std::make_unique<QuestStage>(docs_.back()->first_child(), "stages_test.xml"));
  }

  std::shared_ptr<RecordingStepHooks> hooks = std::make_shared<RecordingStepHooks>();
  int finished = 0;

 private:
  // The profile is built on this document's root element, so the document has to outlive it.
  pugi::xml_document profileDoc_;
  std::vector<std::unique_ptr<ScriptedStep>> steps_;
  std::vector<std::unique_ptr<pugi::xml_document>> docs_;
};

}  // namespace riposte::testing
