#pragma once
// The reward side of a result: the loot reveal (the won items' icons counting their amounts
// up, a continue button after a delay), the strip that lays their icons out, the progress of
// collecting an item, and the offer of items after a fight.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/coroutine_scheduler.h"
#include "platform/engine/routine.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"
#include "ui/widgets/value_bar.h"

namespace riposte {

namespace protocol {
class Loot;
}
class RewardTotals;

// What the loot row needs to know of a loot part's content item: null when it is missing.
struct LootContent {
  std::string image;         // the picture's name (currencies, inventory products)
  bool inventoryItem = false;  // shown by its catalogue product, without a count
  bool fullPath = false;       // the image is a picture's path, used as it stands
};
struct LootLookups {
  std::function<std::optional<LootContent>(const std::string& name)> currency;
  std::function<std::optional<LootContent>(const std::string& name)> consumable;
  // The picture of an inventory item's catalogue product.
  std::function<std::optional<std::string>(const std::string& name)> productImage;
  // Over the content tables; a name they lack is looked up among the configured server
  // currencies (their picture) and the shop catalogue (a used-up or counted product's picture
  // with its count, else the kept product's picture).
  static LootLookups Defaults();
  // A fight's won items by the fight's own item look-up first (its icon where it has one).
  static LootLookups ForFightRewards();
};

// What a fight's reward totals show as a loot: the won items as consumables, the currencies and
// the counters as currencies, in their lists' order. Money and experience have rows of their own.
protocol::Loot RewardLoot(const RewardTotals& totals);
bool HasLootParts(const RewardTotals& totals);

// One won item: its definition's identifier and how many.
struct WonItem {
  std::string itemId;
  int32_t amount = 1;
};

class LootIconEntry;
using ItemIcon = LootIconEntry;

class LootIconEntry : public engine::MonoBehaviour {
 public:
  engine::Ref<ResolutionImage> icon;
  engine::Ref<LabelAlias> amountLabel;
  float gap = 30.0f;

  void Setup(const std::string& spriteName, const std::string& text, float scale);
  void CountUp(float duration, float from, float to);
  void OnDisable() override { StopTween(); }
  void OnDestroy() override { StopTween(); }
  float GetWidth() const;

 private:
  void StopTween();
  std::shared_ptr<engine::tween::Sequence> tween_;
};

class ItemIconSpawner : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::RectTransform> container;
  engine::Ref<engine::HorizontalOrVerticalLayoutGroup> layoutGroup;
  engine::Ref<engine::GameObject> entryPrefab;

  engine::Ref<LootIconEntry> Spawn(const std::string& spriteName, const std::string& text, float scale);
  void Fill(const std::vector<WonItem>& entries, float duration, float scale);
  // Scales the container down (and shifts it left) when the strip is wider than it.
  void FitWidth(int count, float widthSum);
  void Layout(int count, float widthSum) { FitWidth(count, widthSum); }
  // One icon with its count for every part of the loot: rating, currencies, consumables, gems.
  // A part whose content item (or product) is missing is skipped and logged.
  void ShowLoot(const protocol::Loot& loot);
  void ShowLoot(const protocol::Loot& loot, const LootLookups& lookups);
  static constexpr const char* kRatingIcon = "ui/loot/rating";
  static constexpr const char* kGemsIcon = "icons/items/gems";
  static constexpr const char* kCurrencyPrefix = "currency_";
  static constexpr const char* kConsumablePrefix = "consumable_";
  // An image name with the marker is a picture of the icons' folder, others go through the
  // name map; inventory products are pictures of the items' folder.
  static constexpr const char* kIconMarker = "@";
  static constexpr const char* kIconFolder = "icons/";
  static constexpr const char* kProductFolder = "ui/items/";
  // A used-up or counted product of the catalogue is pictured from the same folder by its id.
  static constexpr const char* kCatalogueFolder = "ui/items/";
  // A currency the content and the configured currencies lack, pictured by its name.
  static constexpr const char* kNamedFolder = "icons/items/";
  static constexpr float kCurrencyScale = 0.73f;
  static constexpr float kConsumableScale = 0.8f;
  static constexpr float kGemsScale = 0.45f;
  // Culture-independent: the names are ids.
  static bool AllNamesStartWith(const std::vector<std::string>& names, const std::string& prefix);
  const std::vector<engine::Ref<LootIconEntry>>& GetEntries() const { return entries_; }
  // Takes every icon of the container away (deactivated at once, destroyed at the frame's end),
  // so the next loot starts an empty row; nothing without a container.
  void Clear();
  // A loot row under the parent, for pages that show a loot: its icons side by side, centred and
  // spaced, each from the one icon prefab (built on first use).
  static engine::Ref<ItemIconSpawner> MakeRow(engine::GameObject& parent, engine::Vector2 size, engine::Vector2 at,
                                              const engine::Color& countColour);
  static constexpr const char* kRowIconPrefab = "ui/loot/row_icon";
  static constexpr float kRowSpacing = 36.0f;

 private:
  std::vector<engine::Ref<LootIconEntry>> entries_;
  std::optional<engine::Color> countColour_;
  std::optional<std::pair<engine::Vector3, engine::Vector3>> unfitted_;
};

class LootRevealPanel : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Button> continueButton;
  engine::Ref<ItemIconSpawner> iconStrip;
  float revealDuration = 1.0f;
  float iconScale = 1.0f;
  engine::Event<> ContinueEvent;

  void Show(const std::vector<WonItem>& entries);
  // The loot row of every part of the loot, each count counting up; continue after the delay.
  void ShowLoot(const protocol::Loot& loot, const LootLookups& lookups);
  void StopDelay();
  void OnDisable() override { StopDelay(); }

 private:
  void StartDelay();
  engine::Routine Delay(float seconds);
  engine::Coroutine delay_;
  bool delayRunning_ = false;
};

class ItemProgressPanel : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Button> button;
  // Draws the progress when set: its range is 0 to the count needed, its value follows.
  engine::Ref<ValueBar> progressView;
  engine::Event<> ButtonEvent;

  // The first entry's item: its count before the fight, animated to the count after it.
  void Show(const std::vector<WonItem>& entries);
  void ShowButton();
  void OnDisable() override;
  float GetMaximum() const { return maximum_; }
  float GetValue() const { return value_; }

 private:
  float maximum_ = 0.0f;
  float value_ = 0.0f;
  std::shared_ptr<engine::tween::Tweener> tween_;
};

// The items offered after a fight: their icons and a close button.
class ResultOfferPanel : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Button> closeButton;
  engine::Ref<ItemIconSpawner> iconStrip;
  engine::Event<> Closed;

  void Show(const std::vector<std::string>& itemIds);
  const std::vector<std::string>& GetItems() const { return items_; }

 private:
  std::vector<std::string> items_;
};

}  // namespace riposte
