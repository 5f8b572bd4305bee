/*
 * Reads level ranges and recipes from a registry document, looks them up, and applies a recipe to
 * an inventory item. Where the host has installed a hook, it takes the place of the perk scheme's
 * own test or result; otherwise the scheme is asked. A successful application changes the item,
 * requests a save, writes a journal event and then calls the registered handlers. The handler list
 * is shared by the whole process and has its own lock, while the ranges and recipes have none.
 */
#include "content/config/object_registry.h"

#include <mutex>

#include "content/content_hosts.h"
#include "content/items/item_definition.h"
#include "content/rules/perk_scheme.h"
#include "content/rules/rule_hooks.h"
#include "data/config_names.h"
#include "data/xml_utils.h"
#include "foundation/log.h"

namespace riposte {
namespace {

namespace nr = names::registry;

const ObjectRegistryHooks& Hooks() { return ContentHosts::Current().objectRegistry; }

// Ids start at 1 and only count up, so the id of a removed handler is not handed out again.
struct Applied {
  std::mutex lock;
  int next = 1;
  std::vector<std::pair<int, ObjectRegistry::AppliedHandler>> handlers;
};
Applied& AppliedEvent() {
  // Created on first use, so handlers can be registered even while other static objects are still
  // being set up.
  static Applied applied;
  return applied;
}

}  // namespace

void LevelRangeValue::Load(pugi::xml_node element) {
  if (pugi::xml_attribute level = element.attribute(nr::LevelAttribute)) {
    // A single level makes a range of one: level 5 gives lower = upper = 5. It wins over the two
    // limits, which are then not read. Without either limit the range holds every level from 0 up.
    lower = upper = XmlUtils::GetInt(level, 0);
  } else {
    lower = XmlUtils::GetInt(element.attribute(nr::LowerAttribute), 0);
    upper = XmlUtils::GetInt(element.attribute(nr::UpperAttribute), INT_MAX);
  }
  value = XmlUtils::GetInt(element.attribute(names::ValueAttribute), 0);
}

std::string RegistryItem::GetPendingRecipe() const {
  const PendingApplication* pending = GetPending();
  const Recipe* recipe = pending ? pending->GetRecipe() : nullptr;
  return recipe ? recipe->name : std::string();
}

bool RegistryItem::CarriesPerk(const std::string& perkId) const {
  for (const std::shared_ptr<ItemDefinition>& perk : GetPerkList()) {
    if (perk && perk->GetId() == perkId) return true;
  }
  return false;
}

ObjectRegistry& ObjectRegistry::Instance() {
  static ObjectRegistry registry;
  return registry;
}

void ObjectRegistry::Clear() {
  ranges_.clear();
  recipes_.clear();
  base_ = 30;
  document_.reset();
}

void ObjectRegistry::Load(const pugi::xml_document* document) {
  ranges_.clear();
  recipes_.clear();
  if (!document) {
    Log::Error("Object registry: the registry document is not loaded");
    return;
  }
  // The recipes keep their elements.
  auto copy = std::make_shared<pugi::xml_document>();
  // XML nodes are only handles into their document, so the registry works on a copy of its own and
  // the caller may free the one passed in.
  copy->reset(*document);
  document_ = copy;
  pugi::xml_node root = document_->child(nr::RootElement);
  for (pugi::xml_node child : root.child(nr::RangesElement).children()) {
    // Comments and other nodes that are not elements are passed over and do not count towards the
    // limit.
    if (child.type() != pugi::node_element) continue;
    if (ranges_.size() >= kMaxRanges) {
      Log::ErrorFormat("Object registry: more than {0} level ranges, the rest is ignored", kMaxRanges);
      break;
    }
    LevelRangeValue range;
    range.Load(child);
    ranges_.push_back(range);
  }
  size_t count = 0;
  for (pugi::xml_node child : root.child(nr::RecipesElement).children()) {
    if (child.type() != pugi::node_element) continue;
    // The 1024th recipe is still read; the next element logs the error and ends the loop.
    if (count++ >= kMaxRecipes) {
      Log::ErrorFormat("Object registry: more than {0} recipes, the rest is ignored", kMaxRecipes);
      break;
    }
    recipes_.push_back(std::make_shared<PerkScheme>(child));
  }
  base_ = XmlUtils::GetInt(root.attribute(nr::BaseAttribute), 30);
}

// The first range in document order wins when ranges overlap. With 1 to 10 giving 5 and 8 to 20
// giving 7, level 9 finds the first and gives 5.
const LevelRangeValue* ObjectRegistry::FindById(int n) const {
  for (const LevelRangeValue& range : ranges_) {
    if (range.Holds(n)) return &range;
  }
  return nullptr;
}

int ObjectRegistry::GetValueById(int n) const {
  const LevelRangeValue* range = FindById(n);
  return range ? range->value : 0;
}

int ObjectRegistry::GetValueWithBase(int n) const {
  const LevelRangeValue* range = FindById(n);
  // The base is added only to a range that was found: a value of 5 with base 30 gives 35, but a
  // level outside the ranges gives 0, not 30.
  return range ? range->value + base_ : 0;
}

// The registry keeps ownership of the returned recipe, so the pointer should not be held across
// Load or Clear. FindScheme gives a shared pointer to the same recipe.
PerkScheme* ObjectRegistry::FindRecipe(const std::string& name) const {
  for (const std::shared_ptr<PerkScheme>& recipe : recipes_) {
    if (recipe->name == name) return recipe.get();
  }
  return nullptr;
}

std::shared_ptr<PerkScheme> ObjectRegistry::FindScheme(const std::string& name) const {
  for (const std::shared_ptr<PerkScheme>& recipe : recipes_) {
    if (recipe->name == name) return recipe;
  }
  return nullptr;
}

std::vector<PerkScheme*> ObjectRegistry::RecipesFor(const RegistryItem& item) const {
  std::vector<PerkScheme*> list;
  for (const std::shared_ptr<PerkScheme>& recipe : recipes_) {
    // Disabled recipes are left out before the hook is asked, so a hook cannot bring one back.
    if (recipe->disabled) continue;
    const bool accepted = Hooks().accepts ? Hooks().accepts(*recipe, item) : recipe->AppliesTo(&item);
    if (accepted) list.push_back(recipe.get());
  }
  return list;
}

// Unlike RecipesFor, this counts disabled recipes too.
bool ObjectRegistry::HasRecipeUsing(const std::string& value) const {
  for (const std::shared_ptr<PerkScheme>& recipe : recipes_) {
    const bool refers = Hooks().refersTo ? Hooks().refersTo(*recipe, value) : recipe->AppliesToCategory(value);
    if (refers) return true;
  }
  return false;
}

const PendingApplication* ObjectRegistry::FindPending(const std::string& text) const {
  // The first bar splits the text: "a|b|c" gives the id "a" and the recipe "b|c". Without a bar
  // the whole text is the id.
  const size_t bar = text.find('|');
  const std::string id = text.substr(0, bar);
  const std::string recipe = bar == std::string::npos ? std::string() : text.substr(bar + 1);
  RegistryItem* item = Hooks().findItem ? Hooks().findItem(id) : nullptr;
  if (!item) {
    const std::shared_ptr<RegistryItem> owned = RuleHooks::Current().FindOwnedItem(id);
    // The profile keeps its records alive; the pointer outlives this call.
    item = owned.get();
  }
  const PendingApplication* pending = item ? item->GetPending() : nullptr;
  const Recipe* own = pending ? pending->GetRecipe() : nullptr;
  if (!own) return nullptr;
  return own->name == recipe ? pending : nullptr;
}

bool ObjectRegistry::CanApply(const RegistryItem& item, const Recipe& recipe, int number) const {
  if (recipe.disabled) return false;
  if (Hooks().canApply) return Hooks().canApply(recipe, item, number);
  // A plain recipe that is not a perk scheme has no rules to test, so the cast gives null and the
  // answer is false.
  const auto* scheme = dynamic_cast<const PerkScheme*>(&recipe);
  return scheme && scheme->HasMatchingRule(&item, number);
}

bool ObjectRegistry::ApplyPending(const PendingApplication& pending) {
  // The player's level at the start travels as the mode argument, which Apply passes on to the
  // item unread.
  return Apply(pending.GetRegistryItem(), pending.GetRecipe(), pending.GetItemPlayerLevel(),
               pending.GetStartPlayerLevel());
}

bool ObjectRegistry::Apply(RegistryItem* item, const Recipe* recipe, int number, int mode) {
  if (!item || !recipe) return false;
  // Taken before the item is touched, since the journal needs the child records as they were.
  const std::vector<std::string> before = item->GetChildren();
  if (Hooks().results) {
    const std::vector<std::string> results = Hooks().results(*recipe, *item, number);
    if (results.empty()) return false;
    item->ApplyResults(results, mode);
  } else {
    const auto* scheme = dynamic_cast<const PerkScheme*>(recipe);
    std::vector<PerkReference> perks = scheme ? scheme->SelectPerks(item, number) : std::vector<PerkReference>{};
    if (perks.empty()) return false;
    // ReplacePerks expects resolved references, so this has to come first.
    for (PerkReference& perk : perks) perk.Resolve();
    // An item that refuses the perks ends the call here, before any save, journal entry or
    // handler.
    if (!item->ReplacePerks(perks, mode)) return false;
  }
  const std::vector<std::string> after = item->GetChildren();
  if (Hooks().requestSave) Hooks().requestSave();
  if (Hooks().journal) {
    const auto entries = [](const std::vector<std::string>& children) {
      JournalEntryList list;
      // Each child record becomes an entry with an empty second text.
      for (const std::string& child : children) list.emplace_back(child, std::string());
      return list;
    };
    Hooks().journal(12, *item,
                    {{journal_names::kItem, item->GetId()},
                     {journal_names::kUpgrade, recipe->name},
                     {journal_names::kBefore, entries(before)},
                     {journal_names::kAfter, entries(after)}});
  }
  std::vector<AppliedHandler> handlers;
  {
    std::lock_guard<std::mutex> guard(AppliedEvent().lock);
    // The handlers are copied under the lock and called after it is released. A handler may
    // therefore add or remove handlers without blocking on the mutex; one removed during the calls
    // still gets this event.
    for (const auto& [id, handler] : AppliedEvent().handlers) handlers.push_back(handler);
  }
  for (const AppliedHandler& handler : handlers) handler(*item);
  return true;
}

int ObjectRegistry::AddApplied(AppliedHandler handler) {
  std::lock_guard<std::mutex> guard(AppliedEvent().lock);
  const int id = AppliedEvent().next++;
  AppliedEvent().handlers.emplace_back(id, std::move(handler));
  return id;
}

void ObjectRegistry::RemoveApplied(int id) {
  std::lock_guard<std::mutex> guard(AppliedEvent().lock);
  // An id that is not registered removes nothing.
  std::erase_if(AppliedEvent().handlers, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace riposte
