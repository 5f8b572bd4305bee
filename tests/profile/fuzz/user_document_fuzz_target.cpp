// Fuzz entry of the user operations over a user data document: the lookups by index, the
// slot-stage test, the product overrides and deleting users, with no profile (nothing is
// saved).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/items/shop_catalog.h"
#include "profile/game_data.h"
#include "profile/profile_names.h"

namespace riposte::testing {

int FuzzUserDocument(const std::uint8_t* data, std::size_t size) {
  if (size > 256 * 1024) return 0;
  GameData::SetProfile(nullptr);
  GameData& game = GameData::Instance();
  pugi::xml_document& document = game.UserDocument();
  if (!document.load_buffer(data, size)) {
    document.reset();
    return 0;
  }
  std::vector<ShopItemPtr>& store = *ShopCatalog::Instance().GetListByName(GameData::kOverrideKind);
  if (store.empty()) {
    auto item = std::make_shared<ShopItem>();
    item->Id = "p";
    store.push_back(item);
  }
  GameData::ApplyProductOverrides(document.child(profile_names::kRoot).child(GameData::kOverridesElement));
  (void)game.AnyUserHasStage();
  for (std::int32_t index : {INT32_MIN, -1, 0, 1, 2, INT32_MAX}) {
    (void)game.GetUserElement(index);
    (void)game.FindUserProgressRecord(index, "g|e|s");
    (void)game.FindUserStage(index, GameData::kSlotStageName);
  }
  // Deleting the element held as current keeps it reachable; the rest go.
  game.SetCurrentUserElement(game.GetUserElement(0));
  for (std::int32_t index : {0, 1, 0, -1}) (void)game.DeleteUser(index);
  (void)game.CurrentUser().attribute(profile_names::kSlotAttribute).value();
  game.DropRemovedUsers();
  game.SetCurrentUserElement({});
  document.reset();
  GameData::SetUserIndex(0);
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_USER_DOCUMENT
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return riposte::testing::FuzzUserDocument(data, size);
}
#endif
