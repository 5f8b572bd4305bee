// Drives the stage reader's fuzz entry with mutations of the shipped stage files, so the
// sanitizer build checks them on every run.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "profile/game_data.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
// Declared here by hand, so the signature has to match the definition; it takes a byte buffer and
// its size, the usual form of a libFuzzer entry.
int FuzzStageFile(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

class StageFuzzTest : public engine::testing::EngineTest {};

TEST_F(StageFuzzTest, MutatedStageFilesNeverCrashTheReader) {
  // The shipped files give real structure; the short texts add rarer input: nested groups, an
  // unknown step, elements without attributes, a repeated note name, and numbers such as nan and
  // 1e39, which is beyond the range of a float.
  std::vector<std::string> seeds = {
      testing::ReadSourceFile("assets/data/stages_main.xml"),
      testing::ReadSourceFile("assets/data/stages_extra.xml"),
      testing::ReadSourceFile("assets/data/stages_steps.xml"),
      testing::ReadSourceFile("assets/data/stages_profile.xml"),
      "<stages><stage name='n' tags='a|' priority='2' repeatable='1' gate='any'><triggers><rulesText/>"
      "<scriptTrigger/></triggers><conditions><any><all><test value='1'/></all><test value='0'/></any></conditions>"
      "<steps screen='fight'><fireTrigger arg='x'/><empty/><saveStageProgress/><unknownStep/></steps>"
      "</stage><stage name='m'><triggers><scriptTrigger/></triggers><conditions>1</conditions></stage></stages>",
      "<stages><cell name='a' x='1' y='1e39' w='nan' h='-0' mode='1' link='b' lx='2' ly='3' text='t'/>"
      "<cell mode='2' text='x'/><cell/></stages>",
      "<notes><note name='a' text='t' text2='u' target='hub.fight'/><note name='a'/><note/></notes>",
  };
  // There is no expectation on the results: the test passes when every replayed input returns.
  testing::ReplaySeedMutations(testing::FuzzStageFile, seeds, 400, 26002);
  // Clears the game data after the replay, so nothing read from a mutated file stays for later
  // tests.
  GameData::Reset();
}

}  // namespace
}  // namespace riposte
