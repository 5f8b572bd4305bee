/*
 * Turns a prize into a reward summary and credits it in two separate steps. BuildReward only
 * collects and draws, leaving the profile as it is; ClaimPrize applies the summary, then journals
 * the first item and hands its id to the scripts. The journal entry is therefore put together from
 * the profile as it stands after the credit.
 */
#include "profile/prize_draw.h"

#include "content/items/shop_catalog.h"
#include "content/rules/rule_state.h"
#include "foundation/text/parse_utils.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/inventory.h"
#include "profile/item_record.h"
#include "profile/player_profile.h"

namespace riposte {

RewardSummary PrizeDrawSteps::BuildReward(const RewardTable& prize) {
  RewardSummary summary;
  const auto& profile = GameData::Profile();
  if (!profile) return summary;
  RewardBundle content = prize.Get(profile->GetLevel());
  for (const auto& piece : content.moneyPieces) {
    if (piece) summary.AddAmountPiece(*piece);
  }
  for (const auto& piece : content.counterPieces) {
    if (piece) summary.AddCounterPiece(*piece);
  }
  for (const auto& piece : content.currencyPieces) {
    if (piece) summary.AddCurrencyPiece(*piece);
  }
  if (content.randomGroup) summary.AddRandomGroup(content.randomGroup);
  for (const auto& piece : content.itemPieces) {
    if (piece) summary.AddItemPiece(piece);
  }
  for (const auto& choices : content.choiceLists) {
    if (!choices) continue;
    // The choice is drawn here and not at the claim, so a second BuildReward for the same prize
    // can give another piece. Claim the summary that was built.
    if (RewardPiecePtr piece = choices->Pick()) summary.AddPiece(piece);
  }
  return summary;
}

std::string PrizeDrawSteps::ClaimPrize(RewardSummary& summary, const std::string& windowTitle) {
  if (!GameData::Profile()) return std::string();
  // Changes the caller's summary too, so it shows the same amount that is credited.
  summary.money = RuleState::RoundToPrecision(summary.money, 0);
  GameData::ApplyReward(summary);
  // A prize of money or counters alone is already credited here; it just has no journal entry and
  // no trigger.
  if (summary.items.empty()) return std::string();
  const std::string id = summary.items.front().itemId;
  JournalClaim(windowTitle, id);
  GameServices& scripts = GameServices::Current();
  // The slot is filled before the trigger fires, so that scripts started by it find the id of this
  // prize.
  scripts.SetScriptSlot(kPrizeItemSlot, id);
  if (scripts.FireTrigger(kTriggerPrizeItem)) scripts.RunPendingScripts();
  return id;
}

std::string PrizeDrawSteps::DrawCounterName(const std::string& windowTitle) {
  // "Gold:2" gives "GoldDraws". Without a separator find answers npos, and substr then keeps the
  // whole title.
  const std::size_t separator = windowTitle.find(prize_draw_names::kTitleSeparator);
  return windowTitle.substr(0, separator) + prize_draw_names::kDrawCounterSuffix;
}

void PrizeDrawSteps::JournalClaim(const std::string& windowTitle, const std::string& productId) {
  namespace n = prize_draw_names;
  const auto& profile = GameData::Profile();
  if (!profile) return;
  const ItemSet* set = ShopCatalog::Instance().GetItemSets().FindSetOf(productId);
  if (!set) return;
  const Inventory& inventory = profile->GetInventory();
  int64_t owned = 0;
  for (const ItemSet::Entry& entry : set->GetEntries()) {
    // Counts the set's entries that are owned, not copies: three copies of one item add 1.
    if (inventory.FindItem(entry.itemId)) ++owned;
  }
  const int32_t draws =
      ParseUtils::IntOrDefault(profile->GetNamedValue(DrawCounterName(windowTitle)), 0);
  const ItemRecordPtr ticket = inventory.FindItem(n::kTicketItem);
  const int64_t tickets = ticket ? ticket->Count() : 0;
  const auto value = [](const char* name, const std::string& text) { return std::string(name) + "=" + text; };
  GameServices::Current().AddJournalEvent(
      kJournalKind, {value(n::kSetValue, set->GetName()), value(n::kProductValue, productId),
                     value(n::kOwnedValue, engine::FormatInt(owned)), value(n::kDrawsValue, engine::FormatInt(draws)),
                     value(n::kTicketsValue, engine::FormatInt(tickets)),
                     value(n::kSpentValue, engine::FormatInt(profile->GetSpentCounter()))});
}

}  // namespace riposte
