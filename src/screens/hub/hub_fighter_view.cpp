/*
 * Builds the fighter from fixed part pictures and lays the pictures of the worn items over them.
 * Build makes the whole object tree once and ends with ShowWorn; after that Update compares a text
 * signature of the worn items with the one last drawn and calls ShowWorn only when they differ.
 * The signature and the drawing pick items by the same rule, and they must stay in step or a
 * change would go unseen. Nothing here writes to the profile.
 */
#include "screens/hub/hub_fighter_view.h"

#include <cmath>
#include <iterator>

#include "platform/engine/quaternion.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "profile/game_data.h"
#include "profile/inventory.h"
#include "profile/item_record.h"
#include "profile/player_profile.h"
#include "screens/inventory/inventory_panels.h"
#include "ui/prefab_kit.h"
#include "ui/images/sprite_cache.h"

namespace riposte {

namespace {

using engine::Ref;
using engine::Vector2;

// A part picture laid from a to b (its long side along the line), `thick` across.
void Limb(const Ref<engine::Transform>& parent, const char* name, const char* picture, Vector2 a, Vector2 b,
          float thick) {
  // The picture is centred on the middle of the line and turned along it. The torso runs from (0,
  // -34) to (0, 100): its length is 134, its centre (0, 33) and its angle 90 degrees.
  const Vector2 d = b - a;
  const float length = d.magnitude();
  auto go = prefab_kit::Child(parent, name, {length, thick}, {(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f});
  // The factor turns radians into degrees. atan2 also copes with a vertical line, where d.x is 0
  // and a plain division would fail.
  const float degrees = std::atan2(d.y, d.x) * 57.2957795f;
  go->GetComponent<engine::RectTransform>()->set_localRotation(engine::Quaternion::Euler(0.0f, 0.0f, degrees));
  auto image = go->AddComponent<engine::Image>();
  image->set_sprite(ui::SpriteCache::Load(HubFighterView::kPartFolder, picture));
  image->set_raycastTarget(false);
}

Ref<ResolutionImage> Worn(const Ref<engine::Transform>& parent, const char* name, Vector2 size, Vector2 at,
                          float degrees) {
  auto go = prefab_kit::Child(parent, name, size, at);
  if (degrees != 0.0f) {
    go->GetComponent<engine::RectTransform>()->set_localRotation(engine::Quaternion::Euler(0.0f, 0.0f, degrees));
  }
  auto image = go->AddComponent<ResolutionImage>();
  image->SetPrefix(inventory_names::kSpriteFolder);
  image->set_preserveAspect(true);
  image->set_raycastTarget(false);
  // Starts hidden because it has no picture path yet; ShowWorn switches it on when the slot has an
  // item.
  go->SetActive(false);
  return image;
}

}  // namespace

Ref<HubFighterView> HubFighterView::Build(const Ref<engine::Transform>& parent) {
  auto root = engine::GameObject::CreateWith<engine::RectTransform>(kObjectName, parent);
  auto rect = root->GetComponent<engine::RectTransform>();
  rect->set_sizeDelta({1280.0f, 720.0f});
  auto canvas = root->AddComponent<engine::Canvas>();
  // The canvas is nested under the parent's, so its own order counts only with the override on.
  canvas->set_overrideSorting(true);
  canvas->set_sortingOrder(kCanvasOrder);
  // The backdrop fills the middle between the hub's header and tab bar.
  auto backdrop = prefab_kit::Child(root->transform(), "Backdrop", {1280.0f, 544.0f}, {0.0f, -6.0f});
  auto back = backdrop->AddComponent<ResolutionImage>();
  back->SetPrefix(inventory_names::kSpriteFolder);
  back->SetPath(kBackdropSprite);
  back->set_raycastTarget(false);
  auto view = root->AddComponent<HubFighterView>();
  // The fighter stands over the fight button, its feet on the stage's floor, facing right.
  view->figure = prefab_kit::Child(root->transform(), "Fighter", {360.0f, 380.0f}, {0.0f, 40.0f});
  const Ref<engine::Transform> f = view->figure->transform();
  // Later children are drawn over earlier ones, so the back limbs come first, then the torso, the
  // front limbs and the head. Reordering these calls changes what covers what.
  Limb(f, "BackLeg", "leg", {-8.0f, -30.0f}, {-62.0f, -150.0f}, 40.0f);
  Limb(f, "BackArm", "arm", {-14.0f, 86.0f}, {-86.0f, 40.0f}, 32.0f);
  Limb(f, "Torso", "body", {0.0f, -34.0f}, {0.0f, 100.0f}, 84.0f);
  Limb(f, "FrontLeg", "leg", {10.0f, -30.0f}, {70.0f, -150.0f}, 40.0f);
  Limb(f, "FrontArm", "arm", {16.0f, 86.0f}, {96.0f, 66.0f}, 32.0f);
  auto head = prefab_kit::Child(f, "Head", {76.0f, 76.0f}, {4.0f, 140.0f});
  auto headImage = head->AddComponent<engine::Image>();
  headImage->set_sprite(ui::SpriteCache::Load(kPartFolder, "head"));
  headImage->set_raycastTarget(false);
  // The worn pictures over the body: in the front hand, on the back arm, on the head, at the belt.
  view->wornPictures.push_back(Worn(f, "Weapon", {96.0f, 96.0f}, {124.0f, 96.0f}, 0.0f));
  // The order of these pushes must match kSlots, because ShowWorn pairs the two by index. Swapping
  // this line with the next would put the armor's picture on the head.
  view->wornPictures.push_back(Worn(f, "Armor", {84.0f, 84.0f}, {-92.0f, 40.0f}, 0.0f));
  view->wornPictures.push_back(Worn(f, "Helmet", {80.0f, 64.0f}, {4.0f, 178.0f}, 0.0f));
  view->wornPictures.push_back(Worn(f, "Charm", {44.0f, 44.0f}, {0.0f, -14.0f}, 0.0f));
  view->ShowWorn();
  return view;
}

std::string HubFighterView::WornSignature() {
  std::string out;
  const auto& profile = GameData::Profile();
  if (!profile) return out;
  const auto worn = profile->GetInventory().GetEquippedItems();
  // The outer loop goes over the slots, not the records, so the same items give the same text
  // whatever order the inventory lists them in.
  for (const char* slot : kSlots) {
    for (const ItemRecordPtr& record : worn) {
      const ShopItemPtr& definition = record ? record->Definition() : nullptr;
      // Records with no definition or a count of zero or less are passed over. The first match
      // takes the slot, and the break ignores further items of that category.
      if (!definition || definition->Category != slot || record->Count() <= 0) continue;
      out += (out.empty() ? "" : " ") + std::string(slot) + "=" + definition->Id;
      break;
    }
  }
  return out;
}

void HubFighterView::ShowWorn() {
  // Taken before drawing, so the next Update compares against the state shown here. Only ids go
  // into it: a count falling from 3 to 2 causes no redraw, but one falling to 0 does.
  shown_ = WornSignature();
  drawn_ = true;
  const auto& profile = GameData::Profile();
  const auto worn = profile ? profile->GetInventory().GetEquippedItems() : std::vector<ItemRecordPtr>();
  // Bounded by both lengths, so a view with fewer pictures than slots is still drawn.
  for (std::size_t i = 0; i < std::size(kSlots) && i < wornPictures.size(); ++i) {
    const Ref<ResolutionImage>& picture = wornPictures[i];
    if (!picture) continue;
    ShopItemPtr shown;
    for (const ItemRecordPtr& record : worn) {
      if (record && record->Definition() && record->Definition()->Category == kSlots[i] && record->Count() > 0) {
        shown = record->Definition();
        break;
      }
    }
    picture->gameObject()->SetActive(shown != nullptr);
    if (shown) picture->SetPath(PicturePath(*shown));
  }
}

void HubFighterView::Update() {
  // An empty shown_ is also the signature of a fighter wearing nothing, so drawn_ is needed to
  // tell that from a view not drawn yet.
  if (!drawn_ || WornSignature() != shown_) ShowWorn();
}

}  // namespace riposte
