// Small lookups of the game object: the stored user index and version text, the signing switch
// and the script-stage facade.
#include "content/saved/settings_element.h"
#include "data/config_loader.h"
#include "data/xml_ext.h"
#include "profile/definition_names.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/player_profile.h"
#include "profile/profile_names.h"

namespace riposte {

namespace n = definition_names;

// pugixml answers a lookup on a missing node with an empty node, so the chain needs no check
// between its steps.
std::int32_t GameData::GetStoredUserIndex() const {
  pugi::xml_node settings =
      user_document_.child(profile_names::kRoot).child(SettingsNames::kElement);
  return XmlExt::GetInt(settings, SettingsNames::kUserIndex, 0);
}

// Missing elements and the attribute are made on the way down, but not the root: without a root
// the text is dropped and no save is requested.
void GameData::SetStoredVersionText(const std::string& text) {
  pugi::xml_node root = user_document_.child(profile_names::kRoot);
  if (!root) return;
  pugi::xml_node version = root.child(n::kVersionElement);
  if (!version) version = root.append_child(n::kVersionElement);
  pugi::xml_node stored = version.child(n::kStoredVersion);
  if (!stored) stored = version.append_child(n::kStoredVersion);
  pugi::xml_attribute value = stored.attribute(n::kVersionValue);
  if (!value) value = stored.append_attribute(n::kVersionValue);
  value.set_value(text.c_str());
  if (const auto& profile = Profile()) profile->RequestSave(true);
}

// A missing element or attribute ends in pugixml's empty string, so the caller cannot tell "never
// stored" from a stored empty text.
std::string GameData::GetStoredVersionText() const {
  return user_document_.child(profile_names::kRoot)
      .child(n::kVersionElement)
      .child(n::kStoredVersion)
      .attribute(n::kVersionValue)
      .value();
}

bool GameData::SignaturesEnabled() { return ConfigLoader::IntegrityChecksEnabled(); }

bool GameData::StartStage(const std::string& name, bool sortNow) {
  return GameServices::Current().StartStage(name, sortNow);
}

// The stages are cancelled even without a profile; only the save request depends on one.
void GameData::CancelStages(const std::vector<std::string>& tags) {
  GameServices::Current().CancelStages(tags);
  if (const auto& profile = Profile()) profile->RequestSave(false);
}

}  // namespace riposte
