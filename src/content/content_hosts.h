#pragma once
// What the definitions call above content: the game state's rule answers (`RuleHooks`), the
// object registry's inventory, save and journal, the rules' counter-section reader, the saved
// settings' sound and language and the progression and stat names of the fight modifiers. The
// runner installs them all at once
// at start-up (app/host_install.cpp); a default-made part takes the absent path, as each did
// before: level 1 and nothing owned, the registry asking its perk schemes, no sound, no
// language, progression 0 and no stat names, no modifier
// list reader, and each look-up below as its part says.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "content/config/fight_modifier.h"
#include "content/config/object_registry.h"
#include "content/saved/settings_store.h"
#include "content/moves/move_frames.h"

namespace riposte {

class RuleHooks;

struct ContentHosts {
  // Null: the default answers.
  std::shared_ptr<RuleHooks> rules;
  ObjectRegistryHooks objectRegistry;
  // Told after the rules' counter section was read.
  std::function<void()> counterSectionRead;
  SettingsStore::SoundHooks settingsSound;
  SettingsStore::LanguageHooks settingsLanguage;
  FightModifierHooks fightModifier;
  // ContentCondition::LookupCode: the game object's name-to-code table; none: every name is 0.
  std::function<int(const std::string& name)> conditionCode;
  // NamedVersionList: the catalogue's text of a name (the online side); none: no definitions.
  std::function<std::optional<std::string>(const std::string& name)> catalogue;
  // SettingsStore: the profile's signed save of the whole user document; none: no save.
  std::function<void(pugi::xml_node settings)> settingsSave;
  // MoveData::LoadFrames: the moves' frames files (the frames reader); none: no frames.
  std::function<std::shared_ptr<const StoredFrames>(const std::string& path)> moveFrames;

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
