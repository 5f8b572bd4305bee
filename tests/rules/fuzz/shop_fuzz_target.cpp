// Fuzz entry of the shop's readers of outside input: the first byte picks the reader, the rest
// is a remote grants answer (applied over a stand-in host, then confirmed), a product file
// (read with its definition references, its prices rounded, every level variant made and its
// item sets asked), a registry document of perk schemes (read, and every scheme asked for an item
// of each of its categories), a behaviour condition list, or a saved user element with its own
// definitions. Nothing may crash, hang, wrap a balance or credit a kept grant twice.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include <algorithm>
#include <memory>

#include "content/config/object_registry.h"
#include "content/fight/behaviour_conditions.h"
#include "content/items/item_set_list.h"
#include "content/items/record_list.h"
#include "content/items/shop_catalog.h"
#include "content/rules/perk_scheme.h"
#include "content/items/shop_item.h"
#include "fight/loadout/fighter_loadout.h"
#include "profile/profile_definition_list.h"
#include "rules/remote_grants.h"
#include "tests/support/remote_grants_fake.h"

namespace riposte::testing {

namespace {

// A minimal owner for the schemes to work on. It has no perks and ApplyResults drops what it is
// given, so one scheme cannot change what the next one sees. The shop item is public because the
// caller rewrites its category.
class FuzzItem : public RegistryItem {
 public:
  std::string GetId() const override { return "fuzz"; }
  std::vector<std::string> GetChildren() const override { return {}; }
  void ApplyResults(const std::vector<std::string>&, int) override {}
  std::shared_ptr<ShopItem> GetShopItem() const override { return shop; }
  std::shared_ptr<ShopItem> shop = std::make_shared<ShopItem>();
};

void FuzzPerkSchemes(const std::string& text) {
  pugi::xml_document document;
  if (!document.load_buffer(text.data(), text.size())) return;
  ObjectRegistry registry;
  // The document is declared before the registry and therefore destroyed after it, so nodes the
  // registry may refer to stay valid for its whole life.
  registry.Load(&document);
  (void)registry.GetValueWithBase(7);
  FuzzItem item;
  for (const auto& scheme : registry.GetRecipes()) {
    for (const SchemeCategory& category : scheme->GetCategories()) {
      // The item takes on the category under test, so the calls below get past the category match
      // and reach that category's entries.
      item.shop->Category = category.category;
      (void)scheme->AppliesTo(&item);
      (void)scheme->GetLevelEntry(&item);
      (void)scheme->CanAfford(&item);
      // The last level is the largest int, where adding 1 to the level would overflow.
      for (int level : {0, 1, 12, 2147483647}) {
        for (PerkReference reference : scheme->CollectCandidates(&item, level, true)) reference.Resolve();
        (void)scheme->CountUnlockedCandidates(&item, level);
        (void)scheme->DescribeCandidates(&item, level);
        const auto chosen = scheme->SelectPerks(&item, level);
        // A scheme may choose fewer perks than its count but not more. The size is cast to int and
        // a negative count raised to 0, because in an unsigned comparison -1 would become a huge
        // limit. The trap ends the process, which is how the fuzzer learns of a broken rule.
        if (static_cast<int>(chosen.size()) > std::max(0, scheme->GetPerkCount(&item))) __builtin_trap();
      }
    }
    (void)registry.FindPending("fuzz|" + scheme->GetId());
  }
}

// A few base definitions for the references to find.
void LoadBaseDefinitions() {
  // Static, so the text is parsed on the first call only and its nodes outlive the definitions
  // loaded from them.
  static pugi::xml_document base;
  if (!base.document_element()) {
    base.load_string("<defs><item name='burn' amount='1'><vars level='1'/></item><item name='guard' amount='2'/></defs>");
  }
  // The record list is shared by the process; emptying it first keeps definitions of an earlier
  // input from changing the result of this one.
  RecordList::Instance().Clear();
  RecordList::Instance().LoadDefinitions(base.document_element());
}

struct FuzzDefinitionSubject : BehaviourContext {
  const std::vector<std::string>* DefinitionIds() const override { return &ids; }
  std::vector<std::string> ids{"burn", ""};
};

void FuzzBehaviourConditions(const std::string& text) {
  pugi::xml_document document;
  if (!document.load_buffer(text.data(), text.size())) return;
  std::vector<BehaviourConditionPtr> conditions;
  BehaviourConditionFactory::ReadList(document.document_element(), conditions);
  // The trigger entry holds a plain pointer to the subject, so the subject is declared first and
  // outlives it.
  const FuzzDefinitionSubject subject;
  TriggerEntry fired(15);
  fired.subject = &subject;
  for (const auto& condition : conditions) {
    // Holds takes the subject directly, so this condition type is asked that way as well as
    // through Equals.
    if (const auto* present = dynamic_cast<const DefinitionPresentCondition*>(condition.get()))
      (void)present->Holds(&subject);
    (void)condition->Equals(fired);
  }
}

void FuzzProfileDefinitions(const std::string& text) {
  pugi::xml_document document;
  if (!document.load_buffer(text.data(), text.size())) return;
  LoadBaseDefinitions();
  // The list keeps the loadout's address, so the loadout must be declared before it.
  FighterLoadout loadout;
  ProfileDefinitionList list(&loadout);
  list.Load(document.document_element());
  for (const auto& entry : list.GetEntries()) {
    // An entry whose definition cannot be found has to be dropped while loading; code that walks
    // the entries relies on a non-null definition.
    if (!entry->GetDefinition()) __builtin_trap();
  }
  if (loadout.effectsC.size() > ProfileDefinitionList::kMaxEntries) __builtin_trap();
  if (!list.GetEntries().empty()) {
    DefinitionChange change;
    // Taking the id of an existing entry makes the change reach a stored one. Level 2 is a level
    // for which the base definition of burn has no vars.
    change.id = list.GetEntries().back()->GetId();
    change.level = 2;
    list.Apply(change);
  }
  (void)list.SumLevels();
  // The list lets go of its entries while the shared definitions still exist; the record list is
  // emptied after that.
  list.Reset();
  RecordList::Instance().Clear();
}

}  // namespace

// Runs one input and returns 0 whatever the outcome; a broken rule traps instead. An empty input
// has no byte to pick a reader, and more than 65536 bytes are skipped to keep a run short. The
// pick is the first byte mod 5: 10 gives 0, the grants, 6 gives 1, the product file, and 7 gives
// 2, the perk schemes.
int FuzzShopInputs(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 64 * 1024) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 5) {
    case 2:
      FuzzPerkSchemes(text);
      return 0;
    case 3:
      FuzzBehaviourConditions(text);
      return 0;
    case 4:
      FuzzProfileDefinitions(text);
      return 0;
    default:
      break;
  }
  if (data[0] % 5 == 0) {
    auto host = std::make_shared<FakeGrantsHost>();
    RemoteGrants grants;
    grants.SetHost(host);
    grants.SetSettings({"https://grants.example", 1000000});
    grants.OnGrants(true, text);
    // The state is noted after the first answer, so the comparison below sees only what the repeat
    // changed.
    const int64_t gems = host->gems;
    const auto kept = host->kept;
    // The same answer again credits nothing more.
    grants.OnGrants(true, text);
    if (host->gems != gems || host->kept != kept || host->gems < 0) __builtin_trap();
    grants.OnConfirmed(true, text);
    return 0;
  }
  pugi::xml_document document;
  if (!document.load_buffer(text.data(), text.size())) return 0;
  LoadBaseDefinitions();
  ShopCatalog& catalog = ShopCatalog::Instance();
  catalog.Load(document.document_element(), {"power"});
  ShopItem::RoundAllPrices(0);
  for (const auto& item : catalog.Products()) {
    (void)item->GetAnyPrice();
    (void)item->GetSellPrice();
    const int count = static_cast<int>(item->GetLevels().size());
    // At most 64 variants are made per product, which bounds the time a file with very many levels
    // can take.
    for (int i = 0; i < count && i < 64; ++i) {
      if (auto variant = item->GetVariantAt(i)) (void)variant->GetRankInLevel();
    }
    std::shared_ptr<ShopItem> current, next;
    item->FindUpgrade(item->PlayerLevel, item->ItemLevel, current, next);
    (void)item->GetVariantForLevel(item->PlayerLevel, true);
    if (item->FightDefinitions.size() > 2 * ShopItem::kMaxReferences + ShopItem::kMaxPerks) __builtin_trap();
  }
  const ItemSetList& sets = catalog.GetItemSets();
  for (const ItemSet& set : sets.GetSets()) {
    (void)set.IsOwned();
    (void)set.IsEquipped();
    (void)sets.FindByName(set.GetName());
    // Calling front on an empty vector is undefined, so a set without entries is passed over.
    if (!set.GetEntries().empty()) (void)sets.FindSetOf(set.GetEntries().front().itemId);
  }
  (void)sets.GetActiveSetPerk();
  // The catalogue's own sections: groups, named lists, the featured pack, new marks, the sale
  // look-up, the store definitions and the report.
  for (const ShopGroup& group : catalog.Groups()) {
    if (catalog.FindGroup(group.Name) == nullptr || group.Entries.size() > ShopCatalog::kMaxEntries) __builtin_trap();
  }
  std::size_t listed = 0;
  // A product may stand in one category list at most: with 3 products, one of them listed twice,
  // the sum would be 4 and trap.
  for (std::size_t i = 0; i < ShopCatalog::kCategoryCount; ++i) listed += catalog.CategoryList(static_cast<int>(i)).size();
  if (listed > catalog.Products().size()) __builtin_trap();
  if (const auto& featured = catalog.FeaturedProduct(); featured && featured->Id != catalog_names::kFeaturedId) __builtin_trap();
  // An arbitrary but fixed rule, so both answers occur and the same input repeats the same run.
  const ShopCatalog::KeyTest known = [](const std::string& key) { return key.size() % 2 == 0; };
  for (const auto& item : catalog.Products()) {
    if (item->ContentEntries.size() > ShopCatalog::kMaxEntries || item->CounterAmount < 0) __builtin_trap();
    ShopCatalog::MarkNew(item, true, item->PlayerLevel, known);
    (void)catalog.FindBySaleKey(item->SaleKey, 5, known);
    catalog.ClearNewForKey(item->UnlockKey);
  }
  (void)catalog.CountNewInCategory("pack");
  (void)catalog.BuildIapProducts();
  (void)catalog.FindList("l");
  (void)catalog.WriteReport("weapon,pack,store,prize,iap");
  // Catalogue and record list are singletons; without this the next input would start with the
  // products of this one.
  catalog.Clear();
  RecordList::Instance().Clear();
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_SHOP
// libFuzzer looks for this name with C linkage. Without the macro only FuzzShopInputs is built,
// which stays callable from other code because it is outside the unnamed namespace.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return riposte::testing::FuzzShopInputs(data, size);
}
#endif
