/*
 * Steps that act on other quest stages. CancelScriptsStep cancels stages by tag, and
 * ForEachStageStep runs one named stage once per item of a list. The loop is driven by two flags:
 * advance_ asks for the next item and inLoop_ tells that RunLoop() is already on the call stack.
 * Start() fills the list and enters RunLoop(); each completed stage sets advance_ again, until the
 * list is used up and EndLoop() finishes the step.
 */
#include "quests/steps/loop_steps.h"

#include <pugixml.hpp>

#include <string_view>
#include <utility>

#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "foundation/log.h"
#include "profile/game_data.h"
#include "profile/inventory.h"
#include "profile/item_record.h"
#include "profile/map_node.h"
#include "profile/player_profile.h"
#include "quests/quest_stage.h"
#include "quests/internal/script_names.h"
#include "quests/internal/steps/step_support.h"

namespace riposte {

namespace n = script_names;

void RegisterLoopSteps() {
  RegisterStepKind<CancelScriptsStep>();
  RegisterStepKind<ForEachStageStep>();
  RegisterStepKind<ImmediateFinishStep>();
}

void CancelScriptsStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  // Splits the name at each bar and keeps empty parts: "a||b" gives "a", an empty tag and "b". A
  // missing attribute gives one empty tag.
  Tags.clear();
  const std::string_view text = element.attribute(n::kName).as_string("");
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = text.find('|', start);
    Tags.emplace_back(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
}

void CancelScriptsStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  GameData::CancelStages(Tags);
  Finish();
}

// The inventory and the stage can outlive this step, so both must drop the handlers that point to
// it.
ForEachStageStep::~ForEachStageStep() {
  if (receiving_) {
    if (const auto& profile = GameData::Profile()) profile->GetInventory().ItemReceived.RemoveAll(this);
  }
  if (stage_ != nullptr && handler_) stage_->RemoveHandler(QuestStage::kCompleted, handler_);
}

void ForEachStageStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  // An unknown word leaves 0, for which Fill() collects nothing and the loop ends at once. The
  // codes do not follow the word order: "productList" is the third word but gives 4.
  Source = 0;
  const std::string_view word = element.attribute(n::kType).as_string("");
  for (int i = 0; i < 6; ++i) {
    if (word == kSourceWords[i]) Source = kSourceCodes[i];
  }
  Name = element.attribute(n::kName).as_string("");
  FlaggedOnly = element.attribute(n::kFlaggedOnly).as_bool(false);
}

void ForEachStageStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  index_ = -1;
  stage_ = GameData::FindStage(Name);
  Fill();
  advance_ = true;
  RunLoop();
}

// Collects ids instead of records, so the loop does not depend on an item still being owned when
// its turn comes.
void ForEachStageStep::Fill() {
  items_.clear();
  const auto& profile = GameData::Profile();
  switch (Source) {
    case 1:
      if (profile) {
        for (const ItemRecordPtr& record : profile->GetInventory().GetItems()) items_.push_back(record->Id());
      }
      break;
    case 2:
    case 3:
      if (profile) {
        Inventory& inventory = profile->GetInventory();
        for (const ItemRecordPtr& record : Source == 2 ? inventory.ReceivedItems() : inventory.ReceivedLevelItems()) {
          items_.push_back(record->Id());
        }
        // The guard keeps a second Start() from subscribing twice, which would append each new
        // item two times.
        if (!receiving_) {
          inventory.ItemReceived.Add(this, [this](const ItemRecordPtr& record) { OnItemReceived(record); });
          receiving_ = true;
        }
      }
      break;
    case 4:
      if (const auto* list = ShopCatalog::Instance().GetListByName(kProductList)) {
        for (const ShopItemPtr& product : *list) {
          if (product) items_.push_back(product->Id);
        }
      }
      break;
    case 5:
      for (const auto& entry : GameData::Instance().GetEntries()) {
        if (!entry || (FlaggedOnly && !entry->IsProgressSecondFlag())) continue;
        items_.push_back(entry->GetKey());
      }
      break;
    case 6:
      Log::Warning("No received variants are kept: the loop has no items");
      break;
    default:
      break;
  }
}

// Looping here instead of starting the next stage from the completion handler keeps the call depth
// flat, even if many stages complete within their own Start().
void ForEachStageStep::RunLoop() {
  inLoop_ = true;
  while (advance_) Advance();
  inLoop_ = false;
}

void ForEachStageStep::Advance() {
  advance_ = false;
  ++index_;
  // The size is cast to int before subtracting, so an empty list compares 0 > -1 and ends the
  // loop; unsigned arithmetic would wrap to a huge number. A stage that was not found ends it too.
  if (stage_ == nullptr || index_ > static_cast<int>(items_.size()) - 1) {
    EndLoop();
    return;
  }
  const StageVariables none;
  // Set before the conditions are checked, so they can depend on the current item.
  if (Data) Data->loopItem = items_[static_cast<std::size_t>(index_)];
  // A running stage (this step's own among them) is never started inside itself: the loop
  // would recurse without end.
  if (stage_ == GetStage() || stage_->State == 1 || !stage_->ConditionsHold(Data ? *Data : none)) {
    advance_ = true;
    return;
  }
  std::weak_ptr<int> alive = alive_;
  handler_ = EventMap<QuestStage*>::Callback(this, [this, alive](QuestStage* done) {
    if (!alive.expired()) OnStageDone(done);
  });
  // Added before Start(), because the stage may complete during that call.
  stage_->AddHandler(QuestStage::kCompleted, handler_);
  stage_->Start(Data);
}

void ForEachStageStep::OnStageDone(QuestStage* stage) {
  if (stage == nullptr || stage != stage_) return;
  stage->RemoveHandler(QuestStage::kCompleted, handler_);
  advance_ = true;
  // A stage that completes inside Advance() finds RunLoop() still running and only sets the flag.
  // One that completes later has to enter the loop again from here.
  if (!inLoop_) RunLoop();
}

void ForEachStageStep::OnItemReceived(const ItemRecordPtr& record) {
  if (!record) return;
  // Source 2 takes items that are not upgraded, source 3 upgraded ones. They go to the end of the
  // list, so items received while the looped stage runs still get their turn.
  if ((Source == 2 && !record->IsUpgraded()) || (Source == 3 && record->IsUpgraded())) items_.push_back(record->Id());
}

void ForEachStageStep::EndLoop() {
  if ((Source == 2 || Source == 3) && receiving_) {
    if (const auto& profile = GameData::Profile()) {
      Inventory& inventory = profile->GetInventory();
      // Unsubscribes, then empties the received list just worked through, so a later loop does not
      // go over the same items.
      inventory.ItemReceived.RemoveAll(this);
      (Source == 2 ? inventory.ReceivedItems() : inventory.ReceivedLevelItems()).clear();
    }
    receiving_ = false;
  }
  advance_ = false;
  Finish();
}

void ImmediateFinishStep::Start(StepData) { Finish(); }

}  // namespace riposte
