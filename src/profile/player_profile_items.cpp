// The profile's equipment slots and its audio settings.
#include "core/sound/sound_facade.h"
#include "data/xml_utils.h"
#include "fight/loadout/fighter_loadout.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"

namespace riposte {
namespace {
// Puts items into the fighter's slots and restores the sound settings. A slot change goes to the
// loadout and to a user element attribute named after the item's category, then the loadout is
// refreshed. Audio is read from the user element and handed to SoundFacade.
constexpr const char* kAudio = "audio";
constexpr const char* kEffects = "effects";
constexpr const char* kMusic = "music";
constexpr const char* kVolume = "value";
constexpr const char* kMuted = "muted";
}  // namespace

// With apply off nothing is equipped: a save is requested and the result is true, even for a null
// item.
bool PlayerProfile::EquipItem(const ItemRecordPtr& owned, bool apply) {
  if (!apply) {
    RequestSave(false);
    return true;
  }
  if (!loadout_ || !owned || !owned->Definition()) return false;
  const ShopItemPtr& definition = owned->Definition();
  if (definition->Category.empty()) return false;
  loadout_->SetSlotItem(definition->Category, definition);
  WriteAttribute(definition->Category.c_str(), definition->Id, false);
  loadout_->RefreshItems();
  return true;
}

void PlayerProfile::UnequipSlot(const ShopItem& definition) {
  if (!loadout_ || definition.Category.empty()) return;
  loadout_->SetSlotItem(definition.Category, nullptr);
  // The attribute stays with empty text, which marks the slot as empty.
  WriteAttribute(definition.Category.c_str(), "", false);
  loadout_->RefreshItems();
}

bool PlayerProfile::IsItemEquipped(const ShopItem* definition) const {
  const ItemRecordPtr owned = inventory_.FindById(definition);
  return owned && owned->Equipped();
}

void PlayerProfile::LoadAudioSettings(pugi::xml_node user) {
  pugi::xml_node audio = user.child(kAudio);
  // Without an audio element the current settings stay. Once it exists, a missing volume is read
  // with 0 as its default.
  if (!audio) return;
  pugi::xml_node effects = audio.child(kEffects);
  SoundFacade::SetSoundVolume(XmlUtils::GetFloat(effects.attribute(kVolume), 0.0f));
  SoundFacade::SetSoundMuted(XmlUtils::ParseBool(effects.attribute(kMuted), false));
  pugi::xml_node music = audio.child(kMusic);
  SoundFacade::SetMusicVolume(XmlUtils::GetFloat(music.attribute(kVolume), 0.0f));
  SoundFacade::SetMusicMuted(XmlUtils::ParseBool(music.attribute(kMuted), false));
  GameData::SetMusicMuted(SoundFacade::IsMusicMuted());
}

}  // namespace riposte
