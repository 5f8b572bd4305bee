#include "profile/player_profile.h"

#include <algorithm>
#include <stdexcept>

#include "data/xml_utils.h"
#include "foundation/log.h"
#include "profile/game_data.h"
#include "profile/inventory_names.h"
#include "profile/profile_names.h"
#include "profile/storage/data_digest.h"
#include "profile/storage/local_storage.h"
#include "profile/storage/signed_save.h"
#include "profile/storage/xml_text.h"

namespace riposte {

namespace {
constexpr const char* kEnergyAttribute = "energy";
}  // namespace

PlayerProfile::PlayerProfile(pugi::xml_node element) : StoredProfile(element) {
  SetId(element.attribute(profile_names::kIdAttribute).value());
  energy_ = std::max<std::int64_t>(0, XmlUtils::GetLong(element.attribute(kEnergyAttribute), 0));
  inventory_.SetSaveOwner(this);
  inventory_.LoadItems(element.child(inventory_names::kItemList));
}

bool PlayerProfile::AddEnergy(std::int64_t delta, std::int64_t cap) {
  // Both in range, so the sum cannot wrap.
  const std::int64_t change = std::clamp<std::int64_t>(delta, -(std::int64_t{1} << 62), std::int64_t{1} << 62);
  const std::int64_t next = energy_ + change;
  if (next < 0) return false;
  energy_ = std::min(next, std::max<std::int64_t>(cap, 0));
  SetLong(kEnergyAttribute, energy_);
  return true;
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
