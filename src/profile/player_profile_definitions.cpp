// The profile's own definitions: made with the profile over its loadout and its user element.
#include "profile/player_profile.h"
#include "profile/profile_definition_list.h"

namespace riposte {

ProfileDefinitionList& PlayerProfile::GetDefinitionList() {
  if (!definition_list_) {
    definition_list_ = std::make_shared<ProfileDefinitionList>(loadout_.get(), this);
    definition_list_->Load(element_);
  }
  return *definition_list_;
}

}  // namespace riposte
