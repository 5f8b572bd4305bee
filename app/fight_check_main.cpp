// Plays one set-up of a fight data file headless, without the start-up (as the runner's tests
// play it), and compares its per-tick state checksums with a committed list. `make bench` runs
// it with the optimised build over the golden list of tests/app/golden/.
//   riposte_fight_check ASSETS FIGHT_DATA SETUP SEED EXPECTED
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "app/fight_play.h"
#include "fight/fight_checksum.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/number_format.h"
#include "platform/engine/resources.h"

namespace {

bool ReadText(const char* path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

void Fail(const std::string& why) {
  std::fputs(("riposte_fight_check: " + why + "\n").c_str(), stderr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fputs("usage: riposte_fight_check ASSETS FIGHT_DATA SETUP SEED EXPECTED\n", stderr);
    return 2;
  }
  int32_t seed = 0;
  if (!engine::TryParseInt32(argv[4], engine::NumberStyles::Integer, seed)) {
    Fail(std::string("the seed ") + argv[4] + " is not a whole number");
    return 2;
  }
  engine::EngineSettings::Current().data_path = argv[1];
  engine::Resources::SetRoot(argv[1]);
  std::string data, expected;
  if (!ReadText(argv[2], data) || !ReadText(argv[5], expected)) {
    Fail(std::string("cannot read ") + argv[2] + " or " + argv[5]);
    return 1;
  }
  pugi::xml_document doc;
  if (data.size() > (1u << 20) || !doc.load_buffer(data.data(), data.size())) {
    Fail(std::string(argv[2]) + " is not a fight data document");
    return 1;
  }
  std::string error;
  auto fight = riposte::app::PlayFight(doc.document_element(), argv[3], seed, error);
  if (!fight) {
    Fail(error);
    return 1;
  }
  std::vector<uint64_t> golden;
  if (!riposte::ParseChecksums(expected, golden, &error)) {
    Fail(std::string(argv[5]) + " is not a checksum list (" + error + ")");
    return 1;
  }
  if (golden != fight->checksums) {
    size_t line = 0;
    while (line < golden.size() && line < fight->checksums.size() && golden[line] == fight->checksums[line]) ++line;
    Fail(std::string(argv[3]) + " seed " + engine::FormatInt(seed) + " differs from " + argv[5] + " from tick " +
         engine::FormatInt(static_cast<int64_t>(line + 1)) + " on (" + engine::FormatInt(fight->ticks) +
         " ticks played)");
    // What this build's fight holds at that tick, beside the last tick that still matched: the
    // fields marked are those the tick changed.
    const auto tick = static_cast<int32_t>(line);
    const auto states = riposte::app::DescribeFightTicks(doc.document_element(), argv[3], seed,
                                                         tick > 0 ? tick - 1 : 0, tick);
    const std::string before = tick > 0 ? states.front() : std::string();
    std::fputs(("state after tick " + engine::FormatInt(tick) + " (matched)  |  after tick " +
                engine::FormatInt(tick + 1) + " (differs):\n" +
                riposte::app::CompareFightStates(before, states.back()))
                   .c_str(),
               stderr);
    return 1;
  }
  std::fputs(("fight " + std::string(argv[3]) + " seed " + engine::FormatInt(seed) + ": " +
              engine::FormatInt(fight->ticks) + " ticks match " + argv[5] + "\n")
                 .c_str(),
             stdout);
  return 0;
}
