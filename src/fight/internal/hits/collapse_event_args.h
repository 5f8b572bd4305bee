#pragma once
// What a fighter's Collapsed event carries.
#include <any>

namespace riposte {

class Fighter;

struct CollapseEventArgs {
  Fighter* fighter = nullptr;
  // Taken from the fighter's definition and passed on unchanged.
  std::any value;
};

}  // namespace riposte
