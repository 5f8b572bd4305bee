#include "profile/player_profile.h"

#include <stdexcept>

#include "foundation/log.h"
#include "profile/game_data.h"
#include "profile/inventory_names.h"
#include "profile/profile_names.h"
#include "profile/storage/data_digest.h"
#include "profile/storage/local_storage.h"
#include "profile/storage/signed_save.h"
#include "profile/storage/xml_text.h"

namespace riposte {

PlayerProfile::PlayerProfile(pugi::xml_node element) : StoredProfile(element) {
  SetId(element.attribute(profile_names::kIdAttribute).value());
  inventory_.SetSaveOwner(this);
  inventory_.LoadItems(element.child(inventory_names::kItemList));
}

void PlayerProfile::Save() {
  MarkClean();
  SaveUserDocument();
}

std::string PlayerProfile::SaveLabel() const {
  return GameData::GetUserFilePath();
}

void PlayerProfile::SaveUserDocument() {
  auto& game = GameData::Instance();
  const std::string text = XmlText::Serialize(game.UserDocument());
  std::string signature;
  if (LocalStorage::IntegrityChecksEnabled()) {
    signature = DataDigest::OfText(text, LocalStorage::SignatureKey());
  }
  std::string error;
  if (!SignedSave::WritePair(GameData::GetUserFilePath(), text, signature, &error)) {
    throw std::runtime_error(error);
  }
  if (!SignedSave::WritePair(GameData::GetBackupFilePath(), text, signature, &error)) {
    Log::Error(error);
  }
  game.GetUserStorage().Save();
}

}  // namespace riposte
