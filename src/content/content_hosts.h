#pragma once
// What the definitions call above content: the game state's rule answers (`RuleHooks`), the
// object registry's inventory, save and journal, the rules' counter-section reader, the saved
// settings' sound and language, the effect items' fight side, the developer console's test and
// the progression and stat names of the fight modifiers. The runner installs them all at once
// at start-up (app/host_install.cpp); a default-made part takes the absent path, as each did
// before: level 1 and nothing owned, the registry asking its perk schemes, no sound, no
// language, no effect, the console's test false, progression 0 and no stat names.
#include <functional>
#include <memory>

#include "content/config/fight_modifier.h"
#include "content/config/object_registry.h"
#include "content/saved/settings_store.h"

namespace riposte {

class AiContext;
class EffectItemOps;
class RuleHooks;

struct ContentHosts {
  // Null: the default answers.
  std::shared_ptr<RuleHooks> rules;
  ObjectRegistryHooks objectRegistry;
  // Told after the rules' counter section was read.
  std::function<void()> counterSectionRead;
  SettingsStore::SoundHooks settingsSound;
  SettingsStore::LanguageHooks settingsLanguage;
  // Null: no effect item does anything.
  std::shared_ptr<EffectItemOps> effectItems;
  // Behaviour node kind 19's test.
  std::function<bool(const AiContext& context)> consoleTest;
  FightModifierHooks fightModifier;

  static const ContentHosts& Current();
  // Replaces every part; `ContentHosts{}` puts the defaults back.
  static void Install(ContentHosts hosts);
  // Replaces the parts `change` sets, keeping the others (owners and tests that install one).
  template <class Change>
  static void Modify(Change&& change) {
    ContentHosts hosts = Current();
    change(hosts);
    Install(std::move(hosts));
  }
};

}  // namespace riposte
