/*
 * Quest steps that change the player's saved data or act on the inventory and entry list screens.
 * Where a step takes settings, Load copies them from its XML element. Start then hands the run's
 * data to the base class, renders any templates with it, does the work and calls Finish. The
 * profile comes from GameData and the screens from StepHooks. Either can be absent, and a step
 * then skips that work and still finishes. Only the gem reward stays open after Start, until its
 * dialog answers.
 */
#include "quests/internal/steps/entry_steps.h"

#include <pugixml.hpp>

#include <algorithm>
#include <string_view>
#include <utility>

#include "content/items/item_names.h"
#include "content/items/record_list.h"
#include "content/rules/perk_reference.h"
#include "content/rules/text_key.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/inventory.h"
#include "profile/item_record.h"
#include "profile/map_node.h"
#include "profile/player_profile.h"
#include "profile/profile_settings.h"
#include "profile/progress_record.h"
#include "profile/saved_records.h"
#include "quests/internal/script_names.h"
#include "quests/internal/steps/step_support.h"
#include "ui/text/localization.h"

namespace riposte {

namespace n = script_names;

void RegisterEntrySteps() {
  RegisterStepKind<ShowListEntryStep>();
  RegisterStepKind<SetDataVersionStep>();
  RegisterStepKind<BuildItemRecordsStep>();
  RegisterStepKind<TemplateRecordsStep>();
  RegisterStepKind<OpenInventoryEntryStep>();
  RegisterStepKind<CloseItemDetailsStep>();
  RegisterStepKind<GrantShownItemValuesStep>();
  RegisterStepKind<MarkEntryStep>();
  RegisterStepKind<GemRewardDialogStep>();
}

void ShowListEntryStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Name = element.attribute(n::kName).as_string("");
  // A missing attribute gives a count of 0 or an empty name, and Start passes both on without a
  // check.
  Count = element.attribute(n::kCount).as_int(0);
}

void ShowListEntryStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  StepHooks& hooks = StepHooks::Current();
  if (hooks.HasEntryListScreen()) hooks.ShowListEntry(Name, static_cast<float>(Count));
  Finish();
}

void SetDataVersionStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  // The four parts keep the order of kPartNames. A missing attribute becomes an empty part that
  // still holds its place.
  for (int i = 0; i < 4; ++i) Parts[i] = element.attribute(kPartNames[i]).as_string("");
}

void SetDataVersionStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  const TemplateData template_data = StepTemplate(Data);
  std::string version;
  for (int i = 0; i < 4; ++i) {
    // The separator goes in before the part is tested, so the text has three separators whatever
    // is empty. With S as separator, the parts 1, empty, 4 and 0 give 1SS4S0, and the 4 stays in
    // third place.
    if (i > 0) version += kSeparator;
    // An empty part stays empty (an empty template would render as 0).
    if (!Parts[i].empty()) version += TemplateText::GetValueText(template_data, std::string_view(Parts[i]));
  }
  // Written to the user document and saved at once.
  GameData::Instance().SetStoredVersionText(version);
  Finish();
}

void BuildItemRecordsStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  if (const auto& profile = GameData::Profile()) {
    bool built = false;
    for (const ItemRecordPtr& record : profile->GetInventory().GetItems()) {
      // Items that already have child records are left as they are, so a second run adds nothing
      // to an item filled by the first.
      if (!record || !record->GetChildRecords().empty()) continue;
      record->AddDefaultChildRecords();
      built = true;
    }
    // One save covers the whole inventory, and none is requested when no item changed.
    if (built) profile->RequestSave(false);
  }
  Finish();
}

// --- 67 ---

namespace {

// Copies the element's children and renders every attribute; nesting past the step bound is
// left out.
void CopyExpanded(const pugi::xml_node& from, pugi::xml_node to, const TemplateData& data, int depth) {
  // The first call passes depth 0, so a bound of 2 would copy three levels (0, 1 and 2) and drop
  // the children of the third. The test also limits the recursion.
  if (depth > ScriptedStep::kMaxNesting) return;
  for (pugi::xml_node child : from.children()) {
    // Only elements are carried over. Text and XML comments inside the template are lost here.
    if (child.type() != pugi::node_element) continue;
    pugi::xml_node copy = to.append_child(child.name());
    for (pugi::xml_attribute attribute : child.attributes()) {
      // Attribute names are copied as written and only values are rendered. set_value keeps its
      // own copy, so the temporary string may go at the end of the statement.
      copy.append_attribute(attribute.name())
          .set_value(TemplateText::GetValueText(data, std::string_view(attribute.value())).c_str());
    }
    CopyExpanded(child, copy, data, depth + 1);
  }
}

}  // namespace

void TemplateRecordsStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Mode = element.attribute(kModeAttribute).as_string("");
  Product = element.attribute(kProductAttribute).as_string("");
  // Emptied first, or a second Load would add its elements to those of the first.
  template_->reset();
  for (pugi::xml_node child : element.children()) {
    // append_copy copies the whole subtree, so the template stays usable after the document it was
    // loaded from is gone.
    if (child.type() == pugi::node_element) template_->append_copy(child);
  }
}

void TemplateRecordsStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  // The mode is itself a template, so the run's data can choose between adding and updating. Any
  // other word expands nothing and the step just finishes.
  const std::string mode = TemplateText::GetValueText(StepTemplate(Data), std::string_view(Mode));
  if (mode == kAddWord || mode == kUpdateWord) {
    pugi::xml_document document;
    Expand(document);
    if (mode == kAddWord) AddRecords(document);
    else UpdateProduct(document);
  }
  Finish();
}

void TemplateRecordsStep::Expand(pugi::xml_document& into) const {
  // One root, so the definitions' loader reads the elements as a section.
  CopyExpanded(*template_, into.append_child("template"), StepTemplate(Data), 0);
}

void TemplateRecordsStep::AddRecords(const pugi::xml_document& document) const {
  const pugi::xml_node root = document.first_child();
  // The definitions go in before the loop below, so FindProduct searches the list with this
  // template's overrides already loaded. They are loaded even when there is no profile to receive
  // progress entries.
  RecordList::Instance().LoadOverrides(root, false, false);
  const auto& profile = GameData::Profile();
  if (!profile) return;
  for (pugi::xml_node element : root.children()) {
    ProgressListEntry record;
    record.id = element.attribute(names::items::IdAttribute).as_string("");
    // An id unknown to the record list gets no progress entry, and the loop goes on with the next
    // element.
    if (!RecordList::Instance().FindProduct(record.id)) continue;
    record.first = element.attribute(kNumberAttribute).as_int(0);
    record.second = element.attribute(kAmountAttribute).as_int(0);
    // Without a variables child, pugixml returns a null node with no attributes. The entry is then
    // added with no values.
    for (pugi::xml_attribute value : element.child(names::items::VariablesElement).attributes()) {
      record.values[value.name()] = value.value();
    }
    profile->GetProgressLists().AddEntry(record);
  }
}

void TemplateRecordsStep::UpdateProduct(const pugi::xml_document& document) const {
  std::vector<PerkReference> records;
  for (pugi::xml_node element : document.first_child().children()) records.emplace_back(element);
  const std::string product = TemplateText::GetValueText(StepTemplate(Data), std::string_view(Product));
  const ItemRecordPtr owned = GameData::FindInventoryItem(product);
  const auto& profile = GameData::Profile();
  // The records are added only to an item the player owns. Otherwise the expanded elements are
  // dropped without a message.
  if (!owned || !profile) return;
  owned->AddChildRecords(records, profile->GetLevel());
}

void OpenInventoryEntryStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  // 2 means no known panel: it stays when the attribute is missing or matches neither name, and
  // Start reports it. A match stores the name's position, 0 or 1.
  Panel = 2;
  const std::string_view panel = element.attribute("panel").as_string("");
  for (int i = 0; i < 2; ++i) {
    if (panel == kPanelNames[i]) Panel = i;
  }
  EntryIndex = element.attribute("index").as_int(0);
  Flag = element.attribute(n::kFlag).as_bool(false);
}

void OpenInventoryEntryStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  const std::shared_ptr<InventoryScreenView> screen = StepHooks::Current().InventoryScreen();
  if (Panel != 0 && Panel != 1) {
    Log::ErrorFormat("No inventory panel {0} to open an entry in", Panel);
  } else if (!screen) {
    Log::Warning("No inventory screen: no entry is opened");
  } else if (const int count = screen->EntryCount(Panel); count > 0) {
    screen->OpenEntry(Panel, std::clamp(EntryIndex, 0, count - 1), Flag);
  }
  Finish();
}

void CloseItemDetailsStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  if (const std::shared_ptr<InventoryScreenView> screen = StepHooks::Current().InventoryScreen()) {
    screen->ClearDetails();
  } else {
    Log::Warning("No inventory screen: no item details to close");
  }
  Finish();
}

bool GrantShownItemValuesStep::GrantShownItemValues() {
  const auto& profile = GameData::Profile();
  const std::shared_ptr<InventoryScreenView> screen = StepHooks::Current().InventoryScreen();
  // The early returns come before any change, so false means that nothing was granted and the
  // caller may try again later.
  if (!profile || !screen) return false;
  const auto values = screen->ShownItemValues();
  if (!values) return false;
  for (const auto& [key, amount] : *values) profile->AddToValue(key, amount);
  // Set once all amounts are added. Start reads this flag to grant only once; this method does not
  // test it, so calling it directly grants again.
  profile->GetOptions().SetValuesGranted(true);
  profile->RequestSave(false);
  // Both refreshes follow the changes to the profile, so the views are redrawn with the new
  // amounts.
  StepHooks::Current().RefreshHub();
  screen->RefreshViews();
  return true;
}

void GrantShownItemValuesStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  const auto& profile = GameData::Profile();
  // The order of the tests matters: the grant is tried only when the flag is not set, and the
  // warning is logged only when that attempt fails.
  if (profile && !profile->GetOptions().ValuesGranted() && !GrantShownItemValues()) {
    Log::Warning("No shown item to grant values from: the grant waits for a later run");
  }
  Finish();
}

void MarkEntryStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  // Only kUnmarkWord takes the mark off. Any other word sets it.
  Unmark = std::string_view(element.attribute(n::kState).as_string("")) == kUnmarkWord;
  Name = element.attribute(n::kName).as_string("");
}

void MarkEntryStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  const TextKey key(TemplateText::GetText(StepTemplate(Data), std::string_view(Name)));
  const std::shared_ptr<ItemEntry> entry = GameData::FindEntryForKey(key);
  // The mark is kept in the entry's progress, so an entry without progress stays unmarked and its
  // list row is not refreshed.
  if (entry && entry->GetProgress()) {
    entry->GetProgress()->SetMarked(!Unmark);
    StepHooks& hooks = StepHooks::Current();
    if (hooks.HasEntryListScreen()) hooks.RefreshListEntry(key.ToString());
  }
  if (const auto& profile = GameData::Profile()) profile->RequestSave(false);
  Finish();
}

void GemRewardDialogStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  const auto& profile = GameData::Profile();
  if (!profile || profile->GetOptions().RewardTaken()) {
    Finish();
    return;
  }
  const std::string body = Localization::Get(kBodyAlias, {kBodyArgument, engine::FormatInt(kGems)});
  std::weak_ptr<int> alive = alive_;
  // The step stays open while the dialog is up. The callback can outlive the step, so it tests the
  // alive token before it touches any member.
  const bool shown = StepHooks::Current().ShowRewardDialog(kTitle, body, kCaption, [this, alive] {
    if (alive.expired()) return;
    // The profile is fetched again because time has passed since Start. The gems and the taken
    // flag are set together, so a later run sees the flag and ends at once.
    if (const auto& owner = GameData::Profile()) {
      owner->AddGems(kGems, kReason);
      owner->GetOptions().SetRewardTaken(true);
    }
    Finish();
  });
  // Without a dialog nothing is given: the reward stays for a later run.
  if (!shown) Finish();
}

}  // namespace riposte
