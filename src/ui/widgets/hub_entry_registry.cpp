/*
 * Keeps the hub's entries in memory and in the profile's XML, and builds the cards that show them
 * beside shop items and game offers. Load fills entries_ and sets container_; Add and RemoveByName
 * then change both. Building list cards records ids in list_ids_, and the click handlers hold an
 * index or a name that leads to a trigger or a window through the HubSource. Those handlers
 * capture the registry, so it must outlive the cards.
 */
#include "ui/widgets/hub_entry_registry.h"

#include <algorithm>

#include "foundation/log.h"
#include "foundation/text/parse_utils.h"
#include "platform/engine/number_format.h"
#include "platform/engine/text_format.h"
#include "ui/ui_hosts.h"

namespace riposte {

namespace hw = hub_words;

namespace {

// next_handler sits outside the registry, so ids keep rising after ResetForTests and an old id
// cannot match a new handler. absent serves as the source while UiHosts supplies none.
struct HubEntryRegistrySlot {
  std::unique_ptr<HubEntryRegistry> registry;
  HubSource absent;
  int next_handler = 1;
};

HubEntryRegistrySlot& HubEntryRegistryState() {
  static HubEntryRegistrySlot slot;
  return slot;
}

std::string Key(std::string_view word) { return std::string(word); }

// Text that already has the prefix comes back unchanged, so adding an entry taken from an earlier
// save does not double it.
std::string EnsureAliasPrefix(std::string_view text) {
  if (text.substr(0, hw::kAliasPrefix.size()) == hw::kAliasPrefix) return std::string(text);
  return std::string(hw::kAliasPrefix) + std::string(text);
}

int32_t IndexOf(std::string_view word, const std::string_view* words, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    if (words[i] == word) return i;
  }
  return 0;  // not recognised
}

// append_attribute does not look for an existing attribute of that name, so this is meant for
// freshly made nodes.
void SetAttr(pugi::xml_node node, std::string_view name, const std::string& value) {
  node.append_attribute(Key(name).c_str()).set_value(value.c_str());
}

void SetFloat(pugi::xml_node node, std::string_view name, float value) {
  SetAttr(node, name, engine::FormatFloat(value));
}

// A missing attribute gives nullopt, while one that cannot be parsed gives 0. ReadEntry relies on
// the difference to tell list entries from placed ones.
std::optional<float> ReadFloat(pugi::xml_node node, std::string_view name) {
  const pugi::xml_attribute a = node.attribute(Key(name).c_str());
  if (!a) return std::nullopt;
  float value = 0.0f;
  if (!ParseUtils::TryParseFloat(std::string_view(a.value()), value)) return 0.0f;
  return value;
}

}  // namespace

std::string HubEntry::ToString() const {
  return engine::Format("HubEntry {0} section {1}", Name, Section);
}

int32_t HubSource::TargetOfName(std::string_view name) {
  int32_t value = -1;
  if (!engine::TryParseInt32(name, engine::NumberStyles::Integer, value)) return -1;
  return value;
}

std::string HubSource::NameOfTarget(int32_t target) { return engine::FormatInt(target); }

HubEntryRegistry& HubEntryRegistry::Instance() {
  if (!HubEntryRegistryState().registry)
    HubEntryRegistryState().registry.reset(new HubEntryRegistry());
  return *HubEntryRegistryState().registry;
}

// References obtained from Instance before this call dangle afterwards; the next Instance call
// makes an empty registry.
void HubEntryRegistry::ResetForTests() {
  HubEntryRegistryState().registry.reset();
  UiHosts::Modify([](UiHosts& hosts) { hosts.hubEntries = nullptr; });
}

HubSource& HubEntryRegistry::Source() const {
  return UiHosts::Current().hubEntries ? *UiHosts::Current().hubEntries
                                       : HubEntryRegistryState().absent;
}

// Raise calls handlers without a test, so an empty one is not stored, though it still gets an id.
int HubEntryRegistry::AddHandler(std::map<int, Handler>& handlers, Handler h) {
  const int id = HubEntryRegistryState().next_handler++;
  if (h) handlers.emplace(id, std::move(h));
  return id;
}

void HubEntryRegistry::Raise(const std::map<int, Handler>& handlers, const HubEntry& entry) {
  // A handler may subscribe or unsubscribe others: walk a copy.
  const std::map<int, Handler> copy = handlers;
  for (const auto& [id, handler] : copy) handler(entry);
}

// Writes a new node in a form ReadEntry can restore: sizes of 0, empty references and a target of
// -1 are left out, since ReadEntry falls back to the same values. Expiry is not written. While
// container_ is null, nothing is saved.
void HubEntryRegistry::Save(const HubEntry& e) {
  if (!container_) return;
  pugi::xml_node node = container_.append_child(Key(hw::kEntry).c_str());
  SetAttr(node, hw::kName, e.Name);
  SetAttr(node, hw::kText, e.Text);
  SetAttr(node, hw::kDetailMode, Key(hw::kDetailModes[e.DetailMode == 1 ? 1 : 0]));
  if (e.Width > 0) SetFloat(node, hw::kWidth, e.Width);
  if (e.Height > 0) SetFloat(node, hw::kHeight, e.Height);
  // The absent position is what marks a list entry when the node is read back.
  if (!e.IsListEntry) {
    SetFloat(node, hw::kPositionX, e.Position.x);
    SetFloat(node, hw::kPositionY, e.Position.y);
    SetFloat(node, hw::kAnchorMinX, e.AnchorMin.x);
    SetFloat(node, hw::kAnchorMinY, e.AnchorMin.y);
    SetFloat(node, hw::kAnchorMaxX, e.AnchorMax.x);
    SetFloat(node, hw::kAnchorMaxY, e.AnchorMax.y);
    SetFloat(node, hw::kPivotX, e.Pivot.x);
    SetFloat(node, hw::kPivotY, e.Pivot.y);
  }
  if (!e.Detail.empty()) SetAttr(node, hw::kDetail, e.Detail);
  if (!e.Reference.empty()) SetAttr(node, hw::kReference, e.Reference);
  // A section outside 0 to 2 is stored as 1, which also keeps the index within kSections: 5
  // becomes 1.
  const int32_t section = e.Section >= 0 && e.Section <= 2 ? e.Section : 1;
  SetAttr(node, hw::kSection, Key(hw::kSections[section]));
  if (e.Target != -1) SetAttr(node, hw::kTarget, Source().NameOfTarget(e.Target));
  Source().RequestSave();
}

// Names are unique: a second entry with a known name is ignored without an event. The limit is
// checked before Save, so a refused entry leaves no node behind.
void HubEntryRegistry::Add(const HubEntry& entry) {
  for (const HubEntry& e : entries_) {
    if (e.Name == entry.Name) return;
  }
  if (entries_.size() >= kMaxEntries) {
    Log::Error(engine::Format("Hub entries: more than {0}, '{1}' not added", kMaxEntries,
                              entry.Name));
    return;
  }
  HubEntry added = entry;
  added.Text = EnsureAliasPrefix(added.Text);
  Save(added);
  entries_.push_back(added);
  Raise(added_, entries_.back());
}

void HubEntryRegistry::RemoveSaved(std::string_view name) {
  if (!container_) return;
  for (pugi::xml_node node = container_.first_child(); node; node = node.next_sibling()) {
    if (node.type() != pugi::node_element) continue;
    if (std::string_view(node.attribute(Key(hw::kName).c_str()).value()) == name) {
      // The loop has to stop here, as the removed node can no longer lead to a next sibling.
      container_.remove_child(node);
      Source().RequestSave();
      return;
    }
  }
}

void HubEntryRegistry::RemoveByName(std::string_view name) {
  const auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const HubEntry& e) { return e.Name == name; });
  if (it == entries_.end()) return;
  // Done before the erase, while a name that views the entry's own string is still valid. The copy
  // below lets handlers see the entry after it has left the list.
  RemoveSaved(name);
  const HubEntry removed = *it;
  entries_.erase(it);
  Raise(removed_, removed);
}

bool HubEntryRegistry::HasTarget(int32_t target) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const HubEntry& e) { return e.Target == target; });
}

// Works on entries_ alone: no handler is told and the saved nodes stay, so a later Load can bring
// the entries back. Returns how many were removed.
int32_t HubEntryRegistry::RemoveFirstSection() {
  const auto before = entries_.size();
  std::erase_if(entries_, [](const HubEntry& e) { return e.InFirstSection(); });
  return static_cast<int32_t>(before - entries_.size());
}

int32_t HubEntryRegistry::RemoveSecondSection() {
  const auto before = entries_.size();
  std::erase_if(entries_, [](const HubEntry& e) { return e.InSecondSection(); });
  return static_cast<int32_t>(before - entries_.size());
}

HubEntry HubEntryRegistry::ReadEntry(pugi::xml_node node) {
  HubEntry e;
  e.Name = node.attribute(Key(hw::kName).c_str()).value();
  e.Text = node.attribute(Key(hw::kText).c_str()).value();
  e.Reference = node.attribute(Key(hw::kReference).c_str()).value();
  e.Detail = node.attribute(Key(hw::kDetail).c_str()).value();
  e.DetailMode = IndexOf(node.attribute(Key(hw::kDetailMode).c_str()).value(), hw::kDetailModes, 2);
  const auto x = ReadFloat(node, hw::kPositionX);
  const auto y = ReadFloat(node, hw::kPositionY);
  // With only one coordinate present the entry goes to the list. An unreadable coordinate counts
  // as present, at 0.
  e.IsListEntry = !x || !y;
  e.Position = {x.value_or(0.0f), y.value_or(0.0f)};
  e.AnchorMin = {ReadFloat(node, hw::kAnchorMinX).value_or(0.5f),
                 ReadFloat(node, hw::kAnchorMinY).value_or(0.5f)};
  e.AnchorMax = {ReadFloat(node, hw::kAnchorMaxX).value_or(0.5f),
                 ReadFloat(node, hw::kAnchorMaxY).value_or(0.5f)};
  e.Pivot = {ReadFloat(node, hw::kPivotX).value_or(0.5f), ReadFloat(node, hw::kPivotY).value_or(0.5f)};
  e.Width = ReadFloat(node, hw::kWidth).value_or(0.0f);
  e.Height = ReadFloat(node, hw::kHeight).value_or(0.0f);
  const pugi::xml_attribute section = node.attribute(Key(hw::kSection).c_str());
  e.Section = section ? IndexOf(section.value(), hw::kSections, 3) : 1;
  const pugi::xml_attribute target = node.attribute(Key(hw::kTarget).c_str());
  HubSource& source = UiHosts::Current().hubEntries ? *UiHosts::Current().hubEntries
                                                    : HubEntryRegistryState().absent;
  e.Target = target ? source.TargetOfName(target.value()) : -1;
  return e;
}

// Replaces the list without raising events. With a null root container_ stays null, the loop does
// not run, and Save and RemoveSaved do nothing.
void HubEntryRegistry::Load(pugi::xml_node profileRoot) {
  entries_.clear();
  container_ = profileRoot.child(Key(hw::kContainer).c_str());
  if (!container_ && profileRoot) container_ = profileRoot.append_child(Key(hw::kContainer).c_str());
  for (pugi::xml_node node = container_.first_child(); node; node = node.next_sibling()) {
    if (node.type() != pugi::node_element) continue;
    if (entries_.size() >= kMaxEntries) {
      Log::Error(engine::Format("Hub entries: more than {0} saved, the rest skipped", kMaxEntries));
      break;
    }
    entries_.push_back(ReadEntry(node));
  }
}

bool HubEntryRegistry::IsAvailable(const HubShopItem& item) const {
  return item.listed && item.active && !item.completed && Source().IsEmptyOrKnown(item.key);
}

// Records the name first, so index is its place in list_ids_, counted on from the cards already
// there: after two offer cards the first entry gets 2. A list card looks its name up at the click,
// while a placed card carries its name. A template that returns no view still yields a card, and
// in the list it counts as width 0.
HubCard HubEntryRegistry::MakeEntryCard(HubCardTemplate& templ, const HubEntry& entry,
                                        int32_t section, bool listEntry) {
  HubCard card;
  card.entry = entry;
  auto& ids = listEntry ? list_ids_ : placed_ids_;
  ids.push_back(entry.Name);
  const auto index = static_cast<int32_t>(ids.size() - 1);
  // The alias is built in the card's copy; the stored entry keeps its plain Detail.
  if (card.entry.DetailMode == 1) {
    card.entry.Detail = std::string(hw::kAliasPrefix) + card.entry.Detail + std::string(hw::kDetailSuffix);
  }
  card.entry.Section = section;
  card.view = templ.Instantiate();
  if (card.view) card.view->SetRecord(card.entry);
  if (listEntry) {
    (section == 2 ? second_ : first_).Add(card.view ? card.view->Width() : 0.0f);
    card.onClick = [this, index] { FireEntryTriggerAt(index); };
  } else {
    const std::string name = entry.Name;
    card.onClick = [this, name] { FireEntryTrigger(name); };
  }
  return card;
}

// Section 0 stands for both sections, but gives a second card only with bothSections.
// BuildPlacedCards asks for that, so such an entry gives two placed cards, while a list entry
// gives one.
void HubEntryRegistry::BuildEntryCards(HubCardTemplate& templ, bool listEntries,
                                       bool bothSections, std::vector<HubCard>& cards) {
  // Cards hold copies: a click after the entry went away still names it.
  const std::vector<HubEntry> entries = entries_;
  for (const HubEntry& e : entries) {
    if (e.IsListEntry != listEntries) continue;
    if (e.Section == 2) {
      cards.push_back(MakeEntryCard(templ, e, 2, listEntries));
    } else if (e.Section == 1) {
      cards.push_back(MakeEntryCard(templ, e, 1, listEntries));
    } else if (e.Section == 0) {
      cards.push_back(MakeEntryCard(templ, e, 1, listEntries));
      if (bothSections) cards.push_back(MakeEntryCard(templ, e, 2, listEntries));
    }
  }
}

// The order is shop items, game offers, then own entries; firstOnly stops at the first card found.
// Clearing list_ids_ ends the use of list cards built earlier, whose indices refer to the old ids.
std::vector<HubCard> HubEntryRegistry::BuildListCards(HubCardTemplate& templ, bool firstOnly) {
  list_ids_.clear();
  placed_ids_.clear();
  offer_numbers_.clear();
  first_.Reset();
  second_.Reset();
  std::vector<HubCard> cards;
  auto done = [&] { return firstOnly && !cards.empty(); };
  for (const HubShopItem& item : Source().ShopList(hw::kShopList)) {
    if (done()) return cards;
    if (!item.hasOffer || !item.timerFlag || !IsAvailable(item)) continue;
    HubCard card;
    card.entry.Section = 1;
    card.entry.Name = item.id;
    card.entry.Text = std::string(hw::kAliasPrefix) + item.id + std::string(hw::kTitleSuffix);
    card.entry.Expiry = item.offerEnd;  // UTC seconds, the one clock
    card.entry.IsListEntry = true;
    // OpenOffer opens this id rather than item.id, and the second offer id is used when the first
    // is empty.
    list_ids_.push_back(item.offerId.empty() ? item.offerSecondId : item.offerId);
    const auto index = static_cast<int32_t>(list_ids_.size() - 1);
    card.view = templ.Instantiate();
    if (card.view) card.view->SetRecord(card.entry);
    first_.Add(card.view ? card.view->Width() : 0.0f);
    card.onClick = [this, index] { OpenOffer(index); };
    cards.push_back(std::move(card));
  }
  for (const HubShopItem& item : Source().GameOffers()) {
    if (done()) return cards;
    if (!IsAvailable(item)) continue;
    HubCard card;
    card.entry.Section = 2;
    card.entry.Name = item.id;
    card.entry.Text = std::string(hw::kAliasPrefix) + item.id + std::string(hw::kOfferSuffix);
    card.entry.Expiry = item.hasOffer ? item.offerEnd : -1;
    card.entry.IsListEntry = true;
    list_ids_.push_back(item.id);
    const auto index = static_cast<int32_t>(list_ids_.size() - 1);
    offer_numbers_[card.entry.Name] = item.number;
    card.view = templ.Instantiate();
    if (card.view) card.view->SetRecord(card.entry);
    first_.Add(card.view ? card.view->Width() : 0.0f);
    card.onClick = [this, index] { FireListTrigger(index); };
    cards.push_back(std::move(card));
  }
  if (done()) return cards;
  if (firstOnly) {
    std::vector<HubCard> own;
    BuildEntryCards(templ, true, false, own);
    // All the list entries were built, but the first holds index 0 in list_ids_, so its click
    // still finds its name.
    if (!own.empty()) cards.push_back(std::move(own.front()));
    return cards;
  }
  BuildEntryCards(templ, true, false, cards);
  return cards;
}

std::vector<HubCard> HubEntryRegistry::BuildPlacedCards(HubCardTemplate& templ) {
  placed_ids_.clear();
  std::vector<HubCard> cards;
  BuildEntryCards(templ, false, true, cards);
  return cards;
}

HubCard HubEntryRegistry::MakeDefaultCard(HubCardTemplate& templ) {
  HubCard card;
  card.entry.Name = std::string(hw::kDefaultName);
  card.entry.Text = std::string(hw::kDefaultText);
  card.entry.Section = 1;
  card.entry.IsListEntry = true;
  card.view = templ.Instantiate();
  if (card.view) card.view->SetRecord(card.entry);
  card.onClick = [this] { FireDefaultTrigger(); };
  return card;
}

// soonest stays 0 until a time is taken. Times of 500, 300 and 400 leave 300, and on a tie the one
// met first stays. Own entries count only while the source has timers.
HubEntryRegistry::Count HubEntryRegistry::CountEntries() {
  Count c;
  auto take = [&](int64_t value, bool gameOffer) {
    if (c.soonest == 0 || value < c.soonest) {
      c.soonest = value;
      c.soonestIsGameOffer = gameOffer;
    }
  };
  HubSource& source = Source();
  if (source.HasTimers()) {
    for (const HubEntry& e : entries_) {
      if (!e.IsListEntry) continue;
      ++c.count;
      if (const auto time = source.TimerTime(e.Reference)) take(*time, false);
    }
  }
  for (const HubShopItem& item : source.ShopList(hw::kShopList)) {
    if (!IsAvailable(item)) continue;
    ++c.count;
    if (item.hasOffer) take(item.offerEnd, false);
  }
  for (const HubShopItem& item : source.GameOffers()) {
    if (!IsAvailable(item)) continue;
    ++c.count;
    if (item.hasOffer) take(item.offerEnd, true);
  }
  return c;
}

// A count of 0 gives the default card, 1 gives that item's own card, and more give a summary with
// the soonest time: 500 and 300 show 300.
std::optional<HubCard> HubEntryRegistry::MakeSummaryCard(HubCardTemplate& templ) {
  const Count c = CountEntries();
  if (c.count <= 0) return MakeDefaultCard(templ);
  if (c.count == 1) {
    std::vector<HubCard> cards = BuildListCards(templ, true);
    // BuildListCards also demands an offer and timerFlag from shop items, which CountEntries does
    // not, so a single counted item can end without a card.
    if (cards.empty()) return std::nullopt;
    return std::move(cards.front());
  }
  HubCard card;
  card.entry.Name = std::string(hw::kOverviewName);
  card.entry.Text = std::string(hw::kOverviewText);
  card.entry.IsListEntry = true;
  card.entry.Expiry = c.soonest;
  card.summary = true;
  card.view = templ.Instantiate();
  if (card.view) {
    card.view->SetSummary(true);
    card.view->SetRecord(card.entry);
    card.view->Refresh();
  }
  card.onClick = [this] { OpenOverview(); };
  return card;
}

void HubEntryRegistry::OpenOffer(int32_t cardIndex) {
  const std::string id = cardIndex >= 0 && static_cast<size_t>(cardIndex) < list_ids_.size()
                             ? list_ids_[static_cast<size_t>(cardIndex)]
                             : std::string();
  OpenProduct(id);
}

void HubEntryRegistry::OpenProduct(std::string_view productId) {
  // Set before the window is asked for, so that the callback, whenever it runs, clears the value
  // of this call. On a false result it is cleared here and the shop opens instead.
  kept_offer_ = std::string(productId);
  if (Source().OpenOfferWindow(productId, [this] { kept_offer_.reset(); })) return;
  kept_offer_.reset();
  Source().OpenShop(hw::kShopSection, productId);
}

// An index outside list_ids_ gives an empty id, and an id without a number passes nullopt. The
// offer is handed over before the trigger fires, so it is in place when the pending scripts run.
void HubEntryRegistry::FireListTrigger(int32_t cardIndex) {
  const std::string id = cardIndex >= 0 && static_cast<size_t>(cardIndex) < list_ids_.size()
                             ? list_ids_[static_cast<size_t>(cardIndex)]
                             : std::string();
  const auto it = offer_numbers_.find(id);
  Source().SetScriptOffer(id, it == offer_numbers_.end() ? std::nullopt
                                                         : std::optional<int32_t>(it->second));
  if (Source().FireTrigger(hw::kListTrigger)) Source().RunPendingScripts();
}

void HubEntryRegistry::FireEntryTriggerAt(int32_t cardIndex) {
  FireEntryTrigger(cardIndex >= 0 && static_cast<size_t>(cardIndex) < list_ids_.size()
                       ? std::string_view(list_ids_[static_cast<size_t>(cardIndex)])
                       : std::string_view());
}

// The name is set first so that it is in place when the scripts run. A false result means
// FireTrigger returned false and the pending scripts were not run.
bool HubEntryRegistry::FireEntryTrigger(std::string_view name) {
  Source().SetScriptEntryName(name);
  if (!Source().FireTrigger(hw::kEntryTrigger)) return false;
  Source().RunPendingScripts();
  return true;
}

// Unlike the other triggers, this one runs the pending scripts whatever FireTrigger returns.
void HubEntryRegistry::FireDefaultTrigger() {
  Source().FireTrigger(hw::kDefaultTrigger);
  Source().RunPendingScripts();
}

void HubEntryRegistry::OpenOverview() { Source().OpenOverviewWindow(); }

// listCards counts recorded ids, shop items and game offers included, so it can exceed the number
// of entries.
std::string HubEntryRegistry::DumpState() const {
  std::string out = engine::Format("hub entries={0} listCards={1} placedCards={2}", entries_.size(),
                                   list_ids_.size(), placed_ids_.size());
  for (const HubEntry& e : entries_) out += " " + e.ToString();
  return out;
}

}  // namespace riposte
