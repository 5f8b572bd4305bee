// Drives the markup text's fuzz entry with mutations of language-file and server-like texts,
// so that the sanitizer build checks it on every run.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "support/engine_fixture.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
int FuzzTextEx(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

// The first four bytes choose the font size, alignment, switches and rectangle.
const std::vector<std::string> kSeeds = {
    std::string("\x14\x00\x01\x8a", 4) + "Win <icon folder=ui/icons sprite=coin extent=40> coins!",
    std::string("\x0a\x04\x03\x45", 4) +
        "<line color=#ff0000 lift=1>Sale</line> ends <b>today</b>\n<icon index=0 extent=20 align=top>",
    std::string("\x20\x08\x05\x10", 4) + "<color=red>Clan</color> <size=30>news</size> <icon sprite=a/../../b>",
    std::string("\x08\x01\x20\xff", 4) + "Player<icon><icon extent=9e9 min=-1 max=nan dx=1e40>",
    std::string("\x30\x02\x11\x41", 4) + "\xe4\xbd\xa0\xe5\xa5\xbd <line>\xd0\xbf\xd1\x80\xd0\xb8</line><quad size=5/>",
};

class TextFuzzTest : public engine::testing::EngineTest {};

TEST_F(TextFuzzTest, MutatedTextsNeverCrashTheMarkupText) {
  testing::ReplaySeedMutations(testing::FuzzTextEx, kSeeds, 400, 120, false, "<>/= \"'\n0-9|");
}

}  // namespace
}  // namespace riposte
