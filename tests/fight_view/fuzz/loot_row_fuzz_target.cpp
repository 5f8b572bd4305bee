// Fuzz entry of the loot row: any bytes are read as a loot record of the server and laid out
// as icons, whatever its names and values, never crashing; the row is taken down again.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string>

#include "fight_view/reward_panels.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_loop.h"
#include "platform/ui/rect_transform.h"
#include "protocol/player_messages.h"
#include "protocol/protocol_serializer.h"

namespace riposte::testing {

int FuzzLootRow(const std::uint8_t* data, std::size_t size) {
  std::shared_ptr<protocol::Loot> loot;
  try {
    loot = protocol::ProtocolSerializer::Deserialize<protocol::Loot>(std::span<const std::uint8_t>(data, size));
  } catch (const std::exception&) {
    return 0;
  }
  if (!loot) return 0;
  // Content for some names and not others, inventory items among them, a product for some.
  LootLookups lookups;
  lookups.currency = [](const std::string& name) -> std::optional<LootContent> {
    if (name.size() % 3 == 0) return std::nullopt;
    return LootContent{name, false};
  };
  lookups.consumable = [](const std::string& name) -> std::optional<LootContent> {
    if (name.size() % 3 == 0) return std::nullopt;
    return LootContent{name, name.size() % 2 == 0};
  };
  lookups.productImage = [](const std::string& name) -> std::optional<std::string> {
    if (name.size() % 4 == 0) return std::nullopt;
    return name;
  };
  auto root = engine::GameObject::CreateWith<engine::RectTransform>("LootRow");
  auto row = root->AddComponent<ItemIconSpawner>();
  row->container = root->GetComponent<engine::RectTransform>();
  row->container->set_sizeDelta({600.0f, 100.0f});
  auto prefab = engine::GameObject::CreateWith<engine::RectTransform>("Icon");
  prefab->SetActive(false);
  auto icon = prefab->AddComponent<LootIconEntry>();
  icon->icon = engine::GameObject::CreateWith<engine::RectTransform>("Image", prefab->transform())
                   ->AddComponent<ResolutionImage>();
  icon->amountLabel = engine::GameObject::CreateWith<engine::RectTransform>("Count", prefab->transform())
                          ->AddComponent<LabelAlias>();
  row->entryPrefab = prefab;
  row->ShowLoot(*loot, lookups);
  engine::Object::DestroyImmediate(root);
  engine::Object::DestroyImmediate(prefab);
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_LOOT_ROW
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int result = riposte::testing::FuzzLootRow(data, size);
  // Destroyed objects are freed at a frame's end: without one per input they pile up and every
  // run walks them all.
  engine::PlayerLoop::RunFrame();
  return result;
}
#endif
