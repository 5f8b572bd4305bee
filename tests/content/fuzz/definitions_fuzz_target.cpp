// Fuzz entry of the fight definitions loader: the input is a definitions document, read into a
// fresh store. Whatever the input, the load either raises the configuration error or fills the
// store with moves whose intervals are complete and whose links point into the store.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <pugixml.hpp>

#include "data/config_error.h"
#include "content/moves/move_data.h"

namespace riposte::testing {

int FuzzFightDefinitions(const std::uint8_t* data, std::size_t size) {
  // Big documents only slow the search down; the loader's limits are the parser's.
  if (size > 64 * 1024) return 0;
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  try {
    FightStatics::ReloadFrom(document);
  } catch (const ConfigError&) {
  }
  for (const auto& move : FightStatics::Moves()) {
    if (auto next = move->LinkedMove.lock()) {
      bool inside = false;
      for (const auto& other : FightStatics::Moves()) inside = inside || other == next;
      if (!inside) std::abort();
    }
    for (const auto& interval : move->Components.Segments) {
      if (interval->GetCode() < 0 || interval->GetCode() > 7) std::abort();
    }
  }
  FightStatics::Clear();
  return 0;
}

}  // namespace riposte::testing

// The libFuzzer entry of the standalone fuzz build (the test run calls FuzzFightDefinitions).
#ifdef RIPOSTE_FUZZ_FIGHT_DEFINITIONS
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return riposte::testing::FuzzFightDefinitions(data, size);
}
#endif
