/*
 * Keeps one default stage name for the whole process; it starts as the built-in name until the
 * setter replaces it.
 */
#include "fight/internal/setup/fight_stage.h"

#include <utility>

namespace riposte {

namespace {
std::string& StoredDefaultName() {
  static std::string name = FightStage::kBuiltInDefaultName;
  return name;
}
}  // namespace

const std::string& FightStage::DefaultName() { return StoredDefaultName(); }
void FightStage::SetDefaultName(std::string name) { StoredDefaultName() = std::move(name); }

}  // namespace riposte
