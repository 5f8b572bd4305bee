/*
 * Registers builder functions that put the reward strip and its entry together from components, so
 * both can be made by prefab name. The strip holds a template of the entry, which ties the two
 * registrations together.
 */
#include "fight_view/pre_fight_prefabs.h"

#include "fight_view/reward_strip.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "ui/prefab_kit.h"

namespace riposte {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::RectTransform;

using prefab_kit::Child;

// An icon on the left and its amount on the right; the entry sizes itself from both.
void BuildEntry(GameObject& root) {
  if (!root.GetComponent<RectTransform>()) root.AddComponent<RectTransform>();
  root.AddComponent<engine::LayoutElement>();
  auto entry = root.AddComponent<RewardStripEntry>();
  entry->icon = Child(root.transform(), "Icon", {80.0f, 80.0f})->AddComponent<ResolutionImage>();
  entry->amountText = Child(root.transform(), "Amount", {120.0f, 60.0f})->AddComponent<LabelAlias>();
  entry->amountText->set_alignment(engine::TextAnchor::MiddleLeft);
}

// The entries in a centred row that may be wider than the strip; the picture over them.
void BuildStrip(GameObject& root) {
  auto rect = root.GetComponent<RectTransform>();
  // The root may come with a RectTransform already, so one is added only when it is missing.
  if (!rect) rect = root.AddComponent<RectTransform>();
  rect->set_sizeDelta({PreFightPrefabs::kStripWidth, PreFightPrefabs::kStripHeight});
  auto strip = root.AddComponent<RewardStrip>();
  // The holder is one unit wide and its row is centred, so entries spill out evenly to both sides
  // however many there are.
  auto content = Child(root.transform(), "Content", {1.0f, PreFightPrefabs::kStripHeight});
  prefab_kit::Row(*content, 0.0f, engine::TextAnchor::MiddleCenter, {.controlWidth = true, .controlHeight = true});
  strip->content = content->GetComponent<RectTransform>();
  strip->productPicture = Child(root.transform(), "Picture", {RewardStrip::kPictureWidth, 300.0f})
                              ->AddComponent<ResolutionImage>();
  // Created after the content, the picture draws over the entries; it starts hidden.
  strip->productPicture->gameObject()->SetActive(false);
  strip->entryTemplate = engine::Prefabs::Template(PreFightPrefabs::kRewardStripEntryPrefab);
}

}  // namespace

void PreFightPrefabs::Register() {
  // BuildStrip asks for this prefab's template by name, so it has to be registered before any
  // strip is built.
  engine::Prefabs::Register(kRewardStripEntryPrefab, "RewardStripEntry", BuildEntry);
  engine::Prefabs::Register(kRewardStripPrefab, "RewardStrip", BuildStrip);
}

}  // namespace riposte
