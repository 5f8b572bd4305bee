// The users of the user data document: the current user and its profile, deleting a user, the
// lookups by user index, the stored id read straight from the files, and the product overrides.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "content/items/product_id_match.h"
#include "content/items/shop_catalog.h"
#include "base/file_paths.h"
#include "data/master_settings.h"
#include "data/xml_ext.h"
#include "data/xml_utils.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/player_profile.h"
#include "profile/profile_names.h"
#include "profile/profile_value_names.h"
#include "profile/profile_settings.h"
#include "profile/progress_record.h"
#include "profile/user_file_reads.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;
namespace profile_n = profile_names;
namespace v = profile_value_names;

// The current user's element when that user was deleted: the live profile still writes into
// it, so it waits here (outside the user list) until the next start drops it.
constexpr const char* kRemovedUsers = "RemovedUsers";

// An element without the slot attribute counts as user 0.
std::int32_t IndexOf(pugi::xml_node user) {
  return XmlUtils::GetInt(user.attribute(profile_n::kSlotAttribute), 0);
}

// A missing root or list gives a null node, whose children are an empty range, so callers can loop
// without a check.
pugi::xml_node UserList(const pugi::xml_document& document) {
  return document.child(profile_n::kRoot).child(profile_n::kUserList);
}

}  // namespace

StageVariablesPtr GameData::GetScriptContext() {
  return GameServices::Current().GetScriptContext();
}

// The key is assigned empty after the move because a moved-from value need not be empty. The
// context is kept in a member, so the destructor restores the key to the same one.
GameData::ScriptKeySwap::ScriptKeySwap() : context_(GetScriptContext()) {
  if (!context_) return;
  saved_ = std::move(context_->entryKey);
  context_->entryKey = {};
}

// Runs on every way out of the scope, so the early returns in RebuildSecondGroups also put the key
// back.
GameData::ScriptKeySwap::~ScriptKeySwap() {
  if (context_) context_->entryKey = std::move(saved_);
}

// Exceptions end here as a log line and a null result; SetCurrentUser turns that null into an
// exception of its own.
std::shared_ptr<PlayerProfile> GameData::CreateProfile(pugi::xml_node user) {
  try {
    // The player's loadout from the user element: its level, stats and equipment.
    auto player = std::make_shared<FighterLoadout>();
    player->isPlayer = true;
    // The experience each level needs comes from the configuration when it gives one.
    const std::vector<std::int32_t>& levels = MasterSettings::Current().levelThresholds;
    // Set before the profile is constructed, so the constructor already finds the new thresholds.
    // An empty list keeps the tuning as it was.
    if (!levels.empty()) PlayerProfile::GetTuning().levelThresholds = levels;
    auto profile = std::make_shared<PlayerProfile>(user, ParseRecord(user, player, false));
    // The content choices live with the screens; the loader hands them the stored ones.
    GameServices::Current().SetContentChoices(
        {profile->GetContentChoice(1), profile->GetContentChoice(2), profile->GetContentChoice(3)});
    return profile;
  } catch (const std::exception& e) {
    Log::Error(std::string("The profile could not be created: ") + e.what());
  } catch (...) {
    Log::Error("The profile could not be created");
  }
  return nullptr;
}

// Throws when no profile could be made. By then the slot is written and current_user_ points at
// the new element, so a caller that catches this must not count on the previous user still being
// current.
void GameData::SetCurrentUser(pugi::xml_node user) {
  XmlExt::SetValue(user, profile_n::kSlotAttribute, GetUserIndex());
  current_user_ = user;
  SetProfile(CreateProfile(user));
  Log::Info("The current user is " + engine::FormatInt(GetUserIndex()));
  const auto& profile = Profile();
  if (!profile) throw std::runtime_error("no profile for the current user");
  // Owned items find their definitions in the catalogue: without them nothing is equipped.
  profile->GetInventory().BindCatalogProducts(ShopCatalog::Instance().Products());
}

// The walk does not stop at a match, so of two elements with the same index the last is deleted.
// An unknown index changes nothing and returns false.
bool GameData::DeleteUser(std::int32_t index) {
  pugi::xml_node list = UserList(user_document_);
  pugi::xml_node last;
  for (pugi::xml_node user : list.children()) {
    if (user.type() == pugi::node_element && IndexOf(user) == index) last = user;
  }
  if (!last) {
    Log::Error("No user to delete with the index " + engine::FormatInt(index));
    return false;
  }
  if (last == current_user_) {
    pugi::xml_node root = user_document_.child(profile_n::kRoot);
    pugi::xml_node removed = root.child(kRemovedUsers);
    if (!removed) removed = root.append_child(kRemovedUsers);
    // A move keeps the node itself, so current_user_ and the live profile's handle stay valid;
    // remove_child would destroy it under them.
    removed.append_move(last);
  } else {
    list.remove_child(last);
  }
  // With the index at -1 the deleted user is no longer the selected one.
  if (index == GetUserIndex()) SetUserIndex(-1);
  if (const auto& profile = Profile()) profile->RequestSave(true);
  return true;
}

// Destroys the parked elements, so it must run while no live profile still writes into one of
// them.
void GameData::DropRemovedUsers() {
  user_document_.child(profile_n::kRoot).remove_child(kRemovedUsers);
}

// The first element with the index answers; without one the result is a null node, which tests
// false.
pugi::xml_node GameData::GetUserElement(std::int32_t index) const {
  for (pugi::xml_node user : UserList(user_document_).children()) {
    if (user.type() == pugi::node_element && IndexOf(user) == index) return user;
  }
  return {};
}

// A user with this index but no matching record does not end the search, while one without a
// records element does. A record lacking the key attribute reads as "", so an empty key would
// match it.
pugi::xml_node GameData::FindUserProgressRecord(std::int32_t index, std::string_view key) const {
  for (pugi::xml_node user : UserList(user_document_).children()) {
    if (user.type() != pugi::node_element || IndexOf(user) != index) continue;
    pugi::xml_node records = user.child(v::kRecords);
    if (!records) return {};
    for (pugi::xml_node record : records.children(ProgressRecord::kElement)) {
      if (key == record.attribute(ProgressRecord::kKeyAttribute).value()) return record;
    }
  }
  return {};
}

// Looks only at the first user with the index. A script without a stages element yields an empty
// range and so a null node.
pugi::xml_node GameData::FindUserStage(std::int32_t index, std::string_view name) const {
  pugi::xml_node user = GetUserElement(index);
  if (!user) return {};
  pugi::xml_node script = user.child(v::kScript);
  if (!script) return {};
  for (pugi::xml_node stage : script.child(v::kStages).children(v::kStage)) {
    if (name == stage.attribute(v::kName).value()) return stage;
  }
  return {};
}

bool GameData::AnyUserHasStage() const {
  for (pugi::xml_node user : UserList(user_document_).children()) {
    if (user.type() != pugi::node_element) continue;
    if (FindUserStage(IndexOf(user), kSlotStageName)) return true;
  }
  return false;
}

// The backup is read only when the main file gives an empty id. An exception from the main file
// skips the backup and ends in nullopt, as does an empty id from both.
std::optional<std::string> GameData::ReadStoredUserId() {
  try {
    FilePaths::Init();
    std::string id = UserFileReads::FirstActiveUserId(GetUserFilePath());
    if (id.empty()) id = UserFileReads::FirstActiveUserId(GetBackupFilePath());
    if (id.empty()) return std::nullopt;
    return id;
  } catch (const std::exception& e) {
    Log::Error(std::string("The stored user id could not be read: ") + e.what());
    return std::nullopt;
  }
}

void GameData::ApplyProductOverrides(pugi::xml_node overrides) {
  if (!overrides) return;
  // The reference keeps the returned temporary alive to the end of the method. Its items are
  // shared with the catalogue, so the overrides below take effect there.
  const std::vector<ShopItemPtr>& products = GetProductGroup(kOverrideKind);
  for (pugi::xml_node child : overrides.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string name = child.attribute(v::kName).value();
    if (name.empty()) continue;
    const auto found = std::find_if(products.begin(), products.end(), ProductIdMatch(name));
    if (found == products.end()) continue;
    ShopItem& product = **found;
    // An absent attribute keeps the product's value, but one that is present and empty overwrites
    // it with empty text.
    if (auto a = child.attribute(kOverridePrice)) product.StorePriceText = a.value();
    if (auto a = child.attribute(kOverridePriceNumber)) product.StorePriceNumber = a.value();
    if (auto a = child.attribute(kOverrideCurrency)) product.StoreCurrencyCode = a.value();
  }
}

// A loaded profile answers by itself, even if the file says otherwise. Without one the user file
// is read, and the first user with the stored index decides; an unreadable file or an unknown
// index gives false.
bool GameData::HasFixedSelection() const {
  if (const auto& profile = Profile()) return profile->GetLanguage() == kFixedSelection;
  XmlDocumentPtr document = UserFileReads::ReadPlain(GetUserFilePath());
  if (!document) return false;
  const std::int32_t stored = GetStoredUserIndex();
  for (pugi::xml_node user : UserList(*document).children()) {
    if (user.type() != pugi::node_element || IndexOf(user) != stored) continue;
    return std::string_view(user.attribute(ProfileSettings::kLanguageAttribute).value()) == kFixedSelection;
  }
  return false;
}

}  // namespace riposte
