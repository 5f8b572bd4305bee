// The owned item's child records and timed job, as the perk schemes and item processes see them.
#include <algorithm>
#include <memory>

#include "content/config/object_registry.h"
#include "content/items/item_definition.h"
#include "content/items/record_list.h"
#include "content/items/shop_catalog.h"
#include "content/rules/perk_reference.h"
#include "content/rules/perk_scheme.h"
#include "data/xml_utils.h"
#include "foundation/log.h"
#include "foundation/text/string_utils.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/item_process.h"
#include "profile/item_record.h"
#include "profile/player_profile.h"

namespace riposte {

namespace {

// Pins the profile's level while child records are built, released on every way out.
class LevelPin {
 public:
  // Holds its own shared pointer to the profile, so the override is released on the same object
  // even if the current profile changes meanwhile. Without a profile the pin does nothing.
  explicit LevelPin(int32_t level) : profile_(GameData::Profile()) {
    if (profile_) profile_->SetLevelOverride(true, level);
  }
  // Switches the override off instead of restoring an earlier one, so pins must not be nested: the
  // end of an inner pin would also release the outer.
  ~LevelPin() {
    if (profile_) profile_->SetLevelOverride(false, 0);
  }
  // A copy would release the override when it is destroyed, while the first pin is still in scope.
  LevelPin(const LevelPin&) = delete;
  LevelPin& operator=(const LevelPin&) = delete;

 private:
  std::shared_ptr<PlayerProfile> profile_;
};

}  // namespace

int ItemRecord::ChildKind(const ItemDefinition& definition) { return definition.plainPerk ? 1 : 0; }

// A carried child is a copy of its base definition with the saved values over its variables, so
// that nothing the fight binds touches the definition list. Capped: the level variable is held
// to the registry's limit for the record's load level.
std::shared_ptr<ItemDefinition> ItemRecord::BuildChild(pugi::xml_node saved, bool capped) const {
  const std::string id = XmlUtils::GetString(saved.attribute(kPerkIdAttribute), "");
  const ItemDefinitionPtr base = RecordList::Instance().FindById(id);
  // Null tells the caller that the id has no definition; the callers skip such an entry rather
  // than fail.
  if (!base) return nullptr;
  pugi::xml_node values = saved.child(kPerkParameters);
  pugi::xml_attribute level = values.attribute(catalog_names::kCappedVariable);
  // The saved values are used unchanged when no cap was asked for, the record has no load level,
  // or the entry carries no level variable.
  if (!capped || load_level_ == kNoLoadLevel || !level) return base->ApplyTemplate(values, pugi::xml_node());
  std::vector<std::pair<std::string, std::string>> pairs;
  const int32_t limit = ObjectRegistry::Instance().GetValueWithBase(load_level_);
  for (pugi::xml_attribute attribute : values.attributes()) {
    if (pairs.size() >= PerkReference::kMaxParameters) break;
    std::string value = attribute.value();
    // Only the level attribute is held down: with a limit of 12, a saved 20 becomes 12 and a saved
    // 7 stays 7. The change goes into the pairs, and the saved attribute keeps its value.
    if (attribute == level) value = engine::FormatInt(std::min(XmlUtils::GetInt(attribute, 0), limit));
    pairs.emplace_back(attribute.name(), std::move(value));
  }
  return base->ApplyTemplateValues(pairs, pugi::xml_node());
}

std::shared_ptr<ItemDefinition> ItemRecord::FirstKindZeroChild() const {
  for (const auto& child : children_) {
    if (child && ChildKind(*child) == 0) return child;
  }
  return nullptr;
}

bool ItemRecord::HasChild(const ItemDefinition& definition) const { return HasChild(definition.GetId()); }

bool ItemRecord::HasChild(const std::string& id) const {
  return std::any_of(children_.begin(), children_.end(),
                     [&](const auto& child) { return child && child->GetId() == id; });
}

// Walks the rules of every recipe the registry returns for this record. Ids may repeat, which does
// no harm because the result is only searched.
std::vector<std::string> ItemRecord::OfferedChildIds() const {
  std::vector<std::string> ids;
  for (const PerkScheme* scheme : ObjectRegistry::Instance().RecipesFor(*this)) {
    for (const PerkRule& rule : scheme->GetRules()) {
      for (const PerkReference& reference : rule.GetPerkReferences()) ids.push_back(reference.GetId());
    }
  }
  return ids;
}

// The product's own perks, and those the registry's recipes for the item can give it.
std::vector<std::string> ItemRecord::AllowedChildIds() const {
  // Requires a definition; LoadChildRecords checks for one before calling.
  std::vector<std::string> ids;
  for (const auto& perk : definition_->Perks) {
    if (perk) ids.push_back(perk->GetId());
  }
  for (std::string& id : OfferedChildIds()) ids.push_back(std::move(id));
  return ids;
}

// Sorts the built children by kind first, then applies the selection rules, because whether kind-1
// children are kept depends on the whole group. A null list simply leaves the record without
// children.
void ItemRecord::LoadChildRecords(pugi::xml_node childList) {
  RemoveChildRecords(true, false);
  ChildList kindZero;
  ChildList others;
  std::size_t read = 0;
  for (pugi::xml_node saved = childList.first_child(); saved; saved = saved.next_sibling()) {
    if (saved.type() != pugi::node_element) continue;
    // Counts every element read, including those without a definition, so a long list of unknown
    // ids also ends at the limit.
    if (++read > kMaxSavedPerks) {
      Log::ErrorFormat("item {0}: more than {1} saved perks, the rest is ignored", id_, kMaxSavedPerks);
      break;
    }
    std::shared_ptr<ItemDefinition> child = BuildChild(saved, true);
    if (!child) {
      Log::ErrorFormat("item {0}: saved perk {1} has no definition", id_,
                       XmlUtils::GetString(saved.attribute(kPerkIdAttribute), ""));
      continue;
    }
    (ChildKind(*child) == 0 ? kindZero : others).push_back(std::move(child));
  }
  // Without a definition there is nothing to check kind-1 children against, so none are kept.
  if (!others.empty() && definition_) {
    const std::vector<std::string> allowed = AllowedChildIds();
    const bool all =
        !allowed.empty() && std::all_of(others.begin(), others.end(), [&](const auto& child) {
          return StringUtils::Contains(allowed, child->GetId());
        });
    // All or nothing: suppose the product has perk A, the recipes offer C, and the save holds A, X
    // and C. X is not allowed, so the group is refused. The fallback below looks at offered ids
    // only and keeps C alone, dropping A although it was allowed.
    if (all) children_.insert(children_.end(), others.begin(), others.end());
    if (children_.empty()) {
      const std::vector<std::string> offered = OfferedChildIds();
      for (const auto& child : others) {
        if (StringUtils::Contains(offered, child->GetId())) {
          children_.push_back(child);
          break;
        }
      }
    }
  }
  // Independent of the definition and of the checks above. Later kind-0 children are dropped, and
  // the kept one stands last in the list.
  if (!kindZero.empty()) children_.push_back(kindZero.front());
}

// Differs from LoadChildRecords in three ways: values are not capped, unknown ids are passed over
// without a log entry, and the limit counts children kept rather than elements read.
void ItemRecord::LoadChildRecordsPlain(pugi::xml_node childList) {
  children_.clear();
  for (pugi::xml_node saved = childList.first_child(); saved; saved = saved.next_sibling()) {
    if (saved.type() != pugi::node_element) continue;
    if (children_.size() >= kMaxSavedPerks) break;
    if (std::shared_ptr<ItemDefinition> child = BuildChild(saved, false)) children_.push_back(std::move(child));
  }
}

// Without create, a missing list comes back as a null handle, over which loops run zero times. A
// record without an element gets null even with create.
pugi::xml_node ItemRecord::ChildListElement(bool create) {
  pugi::xml_node list = element_.child(kPerkListElement);
  if (!list && create && element_) list = element_.append_child(kPerkListElement);
  return list;
}

void ItemRecord::RemoveSavedEntry(const std::string& id) {
  pugi::xml_node list = ChildListElement(false);
  for (pugi::xml_node saved = list.first_child(); saved; saved = saved.next_sibling()) {
    if (saved.type() == pugi::node_element && id == saved.attribute(kPerkIdAttribute).value()) {
      list.remove_child(saved);
      // Must leave the loop here, because the removed node can no longer be used to reach its
      // sibling.
      return;
    }
  }
}

// Works in two passes: the first finds which kinds the entries contain, so that only those are
// cleared, and the second writes and builds the entries. Given one kind-1 entry, existing kind-1
// children go and the kind-0 child stays. Ids without a definition count for neither kind.
bool ItemRecord::AddChildRecords(const std::vector<PerkReference>& entries, int32_t playerLevel) {
  if (!persistent_) return false;
  bool kindZero = false;
  bool kindOne = false;
  for (const PerkReference& entry : entries) {
    if (const ItemDefinitionPtr found = RecordList::Instance().FindById(entry.GetId())) {
      const int kind = ChildKind(*found);
      kindZero = kindZero || kind == 0;
      kindOne = kindOne || kind == 1;
    }
  }
  if (kindOne) RemoveChildrenOfKindOne();
  if (kindZero) RemoveChildrenOfKindZero();
  // Lives until the function returns, so it covers both the rendering of parameters and the
  // building of children below.
  LevelPin pin(playerLevel);
  if (entries.empty()) return true;
  pugi::xml_node list = ChildListElement(true);
  for (const PerkReference& entry : entries) {
    if (children_.size() >= kMaxSavedPerks) {
      Log::ErrorFormat("item {0}: more than {1} perks, {2} was left out", id_, kMaxSavedPerks, entry.GetId());
      continue;
    }
    // Parameters are templates over the entry's definition, rendered at the pinned level.
    PerkReference rendered = entry;
    // Resolved on a copy, so the caller's entry keeps its templates and can be rendered again at
    // another level.
    rendered.Resolve();
    pugi::xml_node saved = rendered.WriteTo(list);
    // Built from the element just written, so the child in memory reflects what was saved. No cap
    // is applied, since the values were rendered for the level passed in.
    if (std::shared_ptr<ItemDefinition> child = BuildChild(saved, false)) {
      children_.push_back(std::move(child));
    } else {
      // The entry stays saved: a later definition set may know it.
      Log::ErrorFormat("item {0}: perk {1} has no definition", id_, entry.GetId());
    }
  }
  return true;
}

void ItemRecord::AddDefaultChildRecords() {
  if (!definition_) return;
  const std::shared_ptr<PlayerProfile>& profile = GameData::Profile();
  // Level 0 stands in when there is no profile. The result is not passed on, so a caller is not
  // told when the record is not persistent.
  AddChildRecords(definition_->PerkRecords, profile ? profile->GetLevel() : 0);
}

void ItemRecord::ReplaceChildRecords(const std::vector<PerkReference>& entries, int32_t playerLevel) {
  // Matching ids are removed first because AddChildRecords clears saved entries only through
  // children in memory. An entry whose id has no definition has no such child, and its earlier
  // saved copy would stay beside the new one.
  RemoveChildEntries(entries);
  AddChildRecords(entries, playerLevel);
}

void ItemRecord::RemoveChildEntries(const std::vector<PerkReference>& entries) {
  for (const PerkReference& entry : entries) {
    auto at = std::find_if(children_.begin(), children_.end(),
                           [&](const auto& child) { return child && child->GetId() == entry.GetId(); });
    if (at != children_.end()) children_.erase(at);
    // Runs even when no child was found, since an entry can be saved without having a child in
    // memory. Listing an id twice removes up to two entries.
    RemoveSavedEntry(entry.GetId());
  }
}

// Collects the children to remove before erasing, so the list is not changed while it is walked.
// The collected pointers also keep each child alive until its id has been used. Null children go
// in either mode.
void ItemRecord::RemoveChildRecords(bool all, bool alsoInSaveTree) {
  ChildList removed;
  for (const auto& child : children_) {
    if (all || !child || ChildKind(*child) != 0) removed.push_back(child);
  }
  for (const auto& child : removed) {
    auto at = std::find(children_.begin(), children_.end(), child);
    if (at != children_.end()) children_.erase(at);
    if (alsoInSaveTree && child) RemoveSavedEntry(child->GetId());
  }
}

// The index moves on only past a child that is kept, because an erase shifts the next one into its
// place. With kinds 1, 0, 1 and kindZero false, index 0 is erased, the kind-0 child now at 0 is
// passed, and index 1 is erased. A null child is treated as kind 1.
void ItemRecord::RemoveChildrenWhere(bool kindZero) {
  for (std::size_t i = 0; i < children_.size();) {
    // A copy of the pointer, not a reference, so the id can still be read after the erase.
    const std::shared_ptr<ItemDefinition> child = children_[i];
    const bool zero = child && ChildKind(*child) == 0;
    if (zero != kindZero) {
      ++i;
      continue;
    }
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
    if (child) RemoveSavedEntry(child->GetId());
  }
}

void ItemRecord::RemoveChildrenOfKindOne() { RemoveChildrenWhere(false); }

void ItemRecord::RemoveChildrenOfKindZero() { RemoveChildrenWhere(true); }

void ItemRecord::ResetChildRecords() {
  RemoveChildRecords(true, false);
  if (definition_) AddDefaultChildRecords();
}

std::vector<std::string> ItemRecord::GetChildren() const {
  std::vector<std::string> ids;
  ids.reserve(children_.size());
  // A null child gives an empty string, so positions match those in the child list.
  for (const auto& child : children_) ids.push_back(child ? child->GetId() : std::string());
  return ids;
}

void ItemRecord::ApplyResults(const std::vector<std::string>& results, int mode) {
  std::vector<PerkReference> references;
  // The elements are made in a document of their own, so the save tree is not touched until
  // AddChildRecords writes to it.
  pugi::xml_document scratch;
  for (const std::string& id : results) {
    pugi::xml_node element = scratch.append_child(kPerkElement);
    element.append_attribute(kPerkIdAttribute).set_value(id.c_str());
    references.emplace_back(element);
  }
  AddChildRecords(references, mode);
}

bool ItemRecord::ReplacePerks(const std::vector<PerkReference>& references, int mode) {
  return AddChildRecords(references, mode);
}

// The raw pointer stays owned by the record's job, so it is good only until the job is replaced or
// cleared. The call may itself build the job from the save.
const PendingApplication* ItemRecord::GetPending() const { return GetJob().get(); }

ItemRecord::ItemJobPtr ItemRecord::GetJob() const {
  // The read is marked done in two cases only: nothing is saved, or the job was built. If a job is
  // saved but no shared pointer holds the record yet, as during construction, null is returned and
  // a later call tries again.
  if (!job_read_) {
    pugi::xml_node saved = element_.child(ItemProcess::kElement);
    // The job holds its owner: it is read once the record is held by a shared pointer.
    std::shared_ptr<const ItemRecord> self = weak_from_this().lock();
    if (!saved) {
      job_read_ = true;
    } else if (self) {
      job_read_ = true;
      // The cast is needed because this const method obtains a pointer to a const record, while
      // the job is given a non-const one.
      job_ = std::make_shared<ItemProcess>(saved, std::const_pointer_cast<ItemRecord>(self));
    }
  }
  return job_;
}

void ItemRecord::StartJob(ItemJobPtr job) {
  if (!persistent_) return;
  // Clearing comes first so that the old saved element is gone before the new job is written. The
  // argument is held by value, so passing the current job again does not destroy it.
  ClearJob();
  job_ = std::move(job);
  if (job_) job_->WriteTo(element_);
}

void ItemRecord::ClearJob() {
  // Marks the job as read, so GetJob returns what StartJob stores next instead of building another
  // from the element.
  job_read_ = true;
  job_.reset();
  if (pugi::xml_node old = element_.child(ItemProcess::kElement)) element_.remove_child(old);
}

bool ItemRecord::IsJobRunning() const {
  const ItemJobPtr job = GetJob();
  // A job with no time left still exists but does not count as running.
  return job && job->GetRemaining() > 0;
}

int64_t ItemRecord::GetJobTimeLeft() const {
  const ItemJobPtr job = GetJob();
  // Zero means either no job or one that has run out; GetJob tells them apart.
  return job ? job->GetRemaining() : 0;
}

// A new job is ignored on a record that is not persistent, because StartJob checks for that, while
// null clears the job on any record.
void ItemRecord::SetProcess(ItemJobPtr process) {
  if (process) {
    StartJob(std::move(process));
  } else {
    ClearJob();
  }
}

}  // namespace riposte
