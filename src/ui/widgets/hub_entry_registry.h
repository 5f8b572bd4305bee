#pragma once
// The entries the hub and the general windows show as cards: entries that quest steps add and
// remove by name (saved in the player's profile), the shop's time-limited offers and the game's
// own offers. Builds their cards, counts them for the hub's summary card and routes clicks.
// The game above the interface answers through HubSource (`UiHosts::hubEntries`, no owner yet;
// none: no offers, no timers, clicks do nothing); cards come from a HubCardTemplate whose views
// implement HubItemView (the named item view). Main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "platform/engine/vector2.h"

namespace riposte {

namespace hub_words {
inline constexpr std::string_view kContainer = "hubEntries";
inline constexpr std::string_view kEntry = "entry";
inline constexpr std::string_view kName = "name";
inline constexpr std::string_view kText = "text";
inline constexpr std::string_view kDetailMode = "detailMode";
inline constexpr std::string_view kWidth = "width";
inline constexpr std::string_view kHeight = "height";
inline constexpr std::string_view kPositionX = "x";
inline constexpr std::string_view kPositionY = "y";
inline constexpr std::string_view kAnchorMinX = "anchorMinX";
inline constexpr std::string_view kAnchorMinY = "anchorMinY";
inline constexpr std::string_view kAnchorMaxX = "anchorMaxX";
inline constexpr std::string_view kAnchorMaxY = "anchorMaxY";
inline constexpr std::string_view kPivotX = "pivotX";
inline constexpr std::string_view kPivotY = "pivotY";
inline constexpr std::string_view kDetail = "detail";
inline constexpr std::string_view kReference = "reference";
inline constexpr std::string_view kSection = "section";
inline constexpr std::string_view kTarget = "target";
// Detail modes 0 and 1; sections 0, 1 and 2.
inline constexpr std::string_view kDetailModes[2] = {"plain", "alias"};
inline constexpr std::string_view kSections[3] = {"both", "first", "second"};
inline constexpr std::string_view kShopList = "timedOffers";
inline constexpr std::string_view kAliasPrefix = "$";
inline constexpr std::string_view kTitleSuffix = "_title";
inline constexpr std::string_view kOfferSuffix = "_offer";
inline constexpr std::string_view kDetailSuffix = "_detail";
inline constexpr std::string_view kDefaultName = "hubDefault";
inline constexpr std::string_view kDefaultText = "$hub_default";
inline constexpr std::string_view kOverviewName = "hubOverview";
inline constexpr std::string_view kOverviewText = "$hub_overview";
inline constexpr int32_t kListTrigger = 26;
inline constexpr int32_t kEntryTrigger = 25;
inline constexpr int32_t kDefaultTrigger = 44;
inline constexpr int32_t kShopSection = 6;
}  // namespace hub_words

struct HubEntry {
  std::string Name;
  std::string Text;
  std::string Reference;
  int64_t Expiry = -1;
  std::string Detail;
  int32_t DetailMode = 0;
  engine::Vector2 Position{0.0f, 0.0f};
  engine::Vector2 AnchorMin{0.5f, 0.5f};
  engine::Vector2 AnchorMax{0.5f, 0.5f};
  engine::Vector2 Pivot{0.5f, 0.5f};
  bool IsListEntry = false;
  float Width = 0.0f;
  float Height = 0.0f;
  int32_t Section = 1;
  int32_t Target = -1;

  bool InFirstSection() const { return Section == 0 || Section == 1; }
  bool InSecondSection() const { return Section == 0 || Section == 2; }
  std::string ToString() const;
  friend bool operator==(const HubEntry& a, const HubEntry& b) {
    return &a == &b || (a.Name == b.Name && a.Text == b.Text && a.Detail == b.Detail &&
                        a.DetailMode == b.DetailMode);
  }
};

// The running size of one section's cards (reset to width 0, height 60 before each build).
struct LayoutCursor {
  float width = 0.0f;
  float height = 60.0f;
  void Reset() {
    width = 0.0f;
    height = 60.0f;
  }
  void Add(float w) { width += w; }
};

// The view a card shows its entry through.
class HubItemView {
 public:
  virtual ~HubItemView() = default;
  virtual void SetRecord(const HubEntry& entry) = 0;
  virtual void SetSummary(bool summary) { (void)summary; }
  virtual void Refresh() {}
  virtual float Width() const { return 0.0f; }
};

class HubCardTemplate {
 public:
  virtual ~HubCardTemplate() = default;
  virtual std::shared_ptr<HubItemView> Instantiate() = 0;
};

struct HubCard {
  HubEntry entry;
  std::shared_ptr<HubItemView> view;
  std::function<void()> onClick;
  bool summary = false;
};

// A shop item as the hub reads it.
struct HubShopItem {
  std::string id;
  bool listed = false;
  bool active = false;
  bool completed = false;
  std::string key;
  bool hasOffer = false;
  bool timerFlag = false;
  int64_t offerEnd = 0;  // UTC seconds
  std::string offerId;
  std::string offerSecondId;
  int32_t number = 0;
};

class HubSource {
 public:
  virtual ~HubSource() = default;
  virtual std::vector<HubShopItem> ShopList(std::string_view name) {
    (void)name;
    return {};
  }
  virtual std::vector<HubShopItem> GameOffers() { return {}; }
  virtual bool IsEmptyOrKnown(std::string_view key) { return key.empty(); }
  // Whether the profile has its named time records, and the time of one by name.
  virtual bool HasTimers() { return false; }
  virtual std::optional<int64_t> TimerTime(std::string_view name) {
    (void)name;
    return std::nullopt;
  }
  virtual void RequestSave() {}
  // The offer index knows the product: open the offer window (onClosed when it closes).
  virtual bool OpenOfferWindow(std::string_view productId, std::function<void()> onClosed) {
    (void)productId;
    (void)onClosed;
    return false;
  }
  virtual void OpenShop(int32_t section, std::string_view productId) {
    (void)section;
    (void)productId;
  }
  virtual void SetScriptOffer(std::string_view name, std::optional<int32_t> number) {
    (void)name;
    (void)number;
  }
  virtual void SetScriptEntryName(std::string_view name) { (void)name; }
  // True when the trigger started anything.
  virtual bool FireTrigger(int32_t kind) {
    (void)kind;
    return false;
  }
  virtual void RunPendingScripts() {}
  virtual void OpenOverviewWindow() {}
  // The game enumeration of targets by name; -1 for an unknown name.
  virtual int32_t TargetOfName(std::string_view name);
  virtual std::string NameOfTarget(int32_t target);
};

class HubEntryRegistry {
 public:
  using Handler = std::function<void(const HubEntry&)>;

  static HubEntryRegistry& Instance();
  // The game side is the hosts' (`UiHosts::hubEntries`), else the absent source.
  static void ResetForTests();

  int AddEntryAdded(Handler h) { return AddHandler(added_, std::move(h)); }
  void RemoveEntryAdded(int id) { added_.erase(id); }
  int AddEntryRemoved(Handler h) { return AddHandler(removed_, std::move(h)); }
  void RemoveEntryRemoved(int id) { removed_.erase(id); }
  int AddEntriesChanged(Handler h) { return AddHandler(changed_, std::move(h)); }
  void RemoveEntriesChanged(int id) { changed_.erase(id); }

  void Add(const HubEntry& entry);
  void RemoveByName(std::string_view name);
  void Remove(const HubEntry& entry) { RemoveByName(entry.Name); }
  void RemoveSaved(std::string_view name);
  void RemoveSaved(const HubEntry& entry) { RemoveSaved(entry.Name); }
  bool HasTarget(int32_t target) const;
  int32_t RemoveFirstSection();
  int32_t RemoveSecondSection();
  // Binds the saved container under the profile root and reads the entries (bounded count).
  void Load(pugi::xml_node profileRoot);
  // One entry element as saved (missing fields keep their defaults; no position: a list entry).
  static HubEntry ReadEntry(pugi::xml_node node);

  std::vector<HubCard> BuildListCards(HubCardTemplate& templ, bool firstOnly = false);
  std::vector<HubCard> BuildPlacedCards(HubCardTemplate& templ);
  std::optional<HubCard> MakeSummaryCard(HubCardTemplate& templ);
  HubCard MakeDefaultCard(HubCardTemplate& templ);

  struct Count {
    int32_t count = 0;
    int64_t soonest = 0;
    bool soonestIsGameOffer = false;
  };
  Count CountEntries();

  void OpenOffer(int32_t cardIndex);
  void OpenProduct(std::string_view productId);
  void FireListTrigger(int32_t cardIndex);
  void FireEntryTriggerAt(int32_t cardIndex);
  // True when a script took the trigger.
  bool FireEntryTrigger(std::string_view name);
  void FireDefaultTrigger();
  void OpenOverview();

  const std::vector<HubEntry>& Entries() const { return entries_; }
  const LayoutCursor& FirstSection() const { return first_; }
  const LayoutCursor& SecondSection() const { return second_; }
  const std::vector<std::string>& ListCardIds() const { return list_ids_; }
  const std::vector<std::string>& PlacedCardIds() const { return placed_ids_; }
  const std::optional<std::string>& KeptOffer() const { return kept_offer_; }
  std::string DumpState() const;

  static constexpr size_t kMaxEntries = 512;

 private:
  HubEntryRegistry() = default;
  static int AddHandler(std::map<int, Handler>& handlers, Handler h);
  static void Raise(const std::map<int, Handler>& handlers, const HubEntry& entry);
  HubSource& Source() const;
  bool IsAvailable(const HubShopItem& item) const;
  void Save(const HubEntry& entry);
  void BuildEntryCards(HubCardTemplate& templ, bool listEntries, bool bothSections,
                       std::vector<HubCard>& cards);
  HubCard MakeEntryCard(HubCardTemplate& templ, const HubEntry& entry, int32_t section,
                        bool listEntry);

  std::map<int, Handler> added_;
  std::map<int, Handler> removed_;
  std::map<int, Handler> changed_;
  pugi::xml_node container_;
  std::vector<HubEntry> entries_;
  LayoutCursor first_;
  LayoutCursor second_;
  std::vector<std::string> placed_ids_;
  std::vector<std::string> list_ids_;
  std::map<std::string, int32_t> offer_numbers_;
  std::optional<std::string> kept_offer_;
};

}  // namespace riposte
