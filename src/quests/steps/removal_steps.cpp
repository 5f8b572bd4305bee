/*
 * Drops stored data from a script and finishes inside the same Start call, so nothing here waits.
 * A content package is taken out of the bundle index first and then released from the registry. A
 * user is deleted by the index that the run's data carries.
 */
#include "quests/steps/removal_steps.h"

#include <pugixml.hpp>

#include <utility>

#include "data/bundle_index.h"
#include "foundation/log.h"
#include "generic/bundles/bundle_registry.h"
#include "profile/game_data.h"
#include "quests/internal/script_names.h"
#include "quests/internal/steps/step_support.h"

namespace riposte {

namespace n = script_names;

void RegisterRemovalSteps() {
  RegisterStepKind<RemoveContentStep>();
  RegisterStepKind<DeleteUserStep>();
}

void RemoveContentStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Name = element.attribute(n::kName).as_string("");
}

void RemoveContentStep::Start(StepData) {
  // An empty name removes nothing, yet the step still finishes, so the script goes on.
  if (!Name.empty()) {
    BundleIndex::Instance().Remove(Name);
    BundleRegistry::Release(Name);
  }
  Finish();
}

void DeleteUserStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  if (!Data || !Data->userIndexSet) {
    // A default index would name user 0, who never asked to be deleted.
    Log::Error("No user index was given for this run: no user is deleted");
  } else {
    Log::InfoFormat("Deleting the user {0}", Data->userIndex);
    GameData::Instance().DeleteUser(Data->userIndex);
  }
  Finish();
}

}  // namespace riposte
