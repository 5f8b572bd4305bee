#pragma once
// The game's entries in the engine's reset registry (platform/engine/test_resets.h): every
// ResetForTests of src/, and the hosts of HostRegistry, so that one RunAll between tests empties
// the game as well as the engine.
//
// Each library keeps one list, state_resets.cpp in its own folder, that adds its entries in a
// fixed order when the program starts. The list's object is kept by the linker in every program
// that links the library (riposte_library names its anchor, <library>_state_resets, as an
// undefined symbol), so a program never runs with a library linked and its resets missing; and
// since the stage, not the start-up order of the files, decides where an entry runs, the order
// is the same in every program. tools/check_test_resets.py fails when a ResetForTests is left
// out of its library's list.
//
// Order: the engine's and the kits' entries first (their objects' destructors may still call
// into the game, which is then still whole). Then the hosts, back at their defaults before
// anything else, so that no reset calls into a test's fake that is already gone. Then the
// libraries from the top layer down: a higher piece holds views of lower ones and may call
// down while it is emptied, and whatever that call sets up below is emptied after it. Last the
// hosts again: a library's reset may put its part of a host back through the host's install.
#include <functional>
#include <string>

namespace riposte {

// In the order they run.
enum class ResetLayer {
  kHosts,
  kScreens,
  kServices,
  kOnline,
  kQuests,
  kFightView,
  kUi,
  kRules,
  kProfile,
  kFight,
  kContent,
  kCore,
  kData,
  kStorage,
  kBase,
  kGeneric,
  kProtocol,
  kNet,
  kDevice,
  kFoundation,
};

// Adds `reset` under `name` ("<folder>.<what>") to the engine's registry in the layer's stage.
void AddStateReset(ResetLayer layer, std::string name, std::function<void()> reset);

}  // namespace riposte
