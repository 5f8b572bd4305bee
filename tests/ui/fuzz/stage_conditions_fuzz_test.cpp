// Drives the stage condition reader's fuzz entry with mutations of the sample stage file, so the
// sanitizer build checks it on every run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "tests/support/source_files.h"
#include "ui/fuzz/stage_conditions_fuzz_entry.h"
#include "ui/templates/template_game_source.h"
#include "ui/ui_hosts.h"

namespace riposte {
namespace {

TEST(StageConditionsFuzzTest, MutatedStageFilesNeverCrashTheReader) {
  engine::LogCapture quiet;
  const std::string seed =
      testing::ReadSourceFile(std::filesystem::path("assets") / "data" / "stage_conditions.xml");
  ASSERT_FALSE(seed.empty());
  UiHosts::Modify(
      [](UiHosts& hosts) { hosts.templateGame = std::make_shared<TemplateGameSource>(); });
  const std::vector<std::string> pieces = {
      "<", ">", "/>", "\"", "<all>", "</all>", "<any>", "</any>", "<group type=\"any\">",
      "not=\"2147483648\"", "left=\"?registry[?registry[a|b]|b|1].c\"", "right=\"1e308\"",
      "value=\"?fight[x].id\"", "<test>?const[a|b].subject</test>", "left=\"_offer\"",
      "right=\"?app[].sizeK\"", "value=\"?idiv[-2147483648,-1]\""};
  testing::ReplayDocumentMutations(testing::FuzzStageConditions, seed, pieces, 300, 41);
  UiHosts::Modify([&](UiHosts& hosts) { hosts.templateGame = nullptr; });
}

}  // namespace
}  // namespace riposte
