// Drives the scripted records' fuzz entry with mutations of the shipped JSON fixtures, the fight
// definitions, the sample criteria, rolled amounts and modifiers, the master configuration
// (vibration presets, health bars) and the service settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
int FuzzScriptRecords(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

TEST(ScriptRecordsFuzzTest, MutatedInputsNeverCrashTheReaders) {
  engine::LogCapture log;
  struct Seed {
    char reader;
    const char* file;
  };
  const Seed files[] = {
      {0, "assets/data/online/server_list.json"},
      {0, "assets/data/online/progress_answer.json"},
      {1, "assets/data/fights/fight_definitions.xml"},
      {2, "assets/data/content/script_records.xml"},
      {3, "assets/data/content/script_records.xml"},
      {4, "assets/data/content/script_records.xml"},
      {5, "assets/data/master.xml"},
      {6, "assets/data/service_settings.xml"},
  };
  for (const Seed& seed : files) {
    const std::string text = testing::ReadSourceFile(seed.file);
    ASSERT_FALSE(text.empty()) << seed.file;
    std::vector<std::string> seeds = {std::string(1, seed.reader) + text};
    testing::Feed(testing::FuzzScriptRecords, seeds.front());
    testing::ReplaySeedMutations(testing::FuzzScriptRecords, seeds, 300, 59 + seed.reader, false,
                                 seed.reader == 0 ? "{}[]\",:0-9.e" : testing::kMarkupCharacters);
  }
}

}  // namespace
}  // namespace riposte
