// The test resets of this library, in the order they run (foundation/state_resets.h).
#include "foundation/state_resets.h"
#include "generic/bundles/bundle_registry.h"
#include "generic/internal/component_singletons.h"
#include "generic/internal/console_command.h"
#include "generic/internal/expansion_files.h"
#include "generic/internal/text_rules.h"

namespace riposte {
namespace {

bool AddGenericResets() {
  const auto add = [](const char* name, void (*reset)()) { AddStateReset(ResetLayer::kGeneric, name, reset); };
  add("generic.bundle_registry", [] { BundleRegistry::ResetForTests(); });
  // Not listed: AutoSingleton, a template: whoever instantiates it resets its instance.
  add("generic.console_command", [] { ConsoleCommand::ResetForTests(); });
  add("generic.expansion_files", [] { ExpansionFiles::ResetForTests(); });
  add("generic.text_rules", [] { TextRules::ResetForTests(); });
  return true;
}

}  // namespace
}  // namespace riposte

extern "C" {
extern const bool riposte_generic_state_resets;
const bool riposte_generic_state_resets = riposte::AddGenericResets();
}
