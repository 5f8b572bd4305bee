/*
 * Fills a chat row that announces a raid and carries out a press on its join button. Fill copies
 * the notice into the widgets and keeps the raid, boss and leader ids; the button handlers later
 * work from those ids, so a row must be filled before it is pressed. Game state and actions are
 * reached through a table of replaceable functions, with the game's own answers filling the gaps.
 * Join either enters the raid at once or offers the missing currency's pack, and a successful
 * purchase runs Join again from the start.
 */
#include "online/lobby/raid_notice_row.h"

#include <utility>

#include "content/config/cost_modifiers.h"
#include "foundation/log.h"
#include "online/clans/clan_manager.h"
#include "online/clans/clan_raid_client.h"
#include "online/lists/currency_display.h"
#include "online/lobby/raid_lobby.h"
#include "online/online_features.h"
#include "online/online_hosts.h"
#include "online/online_services.h"
#include "online/online_records.h"
#include "online/player_state.h"
#include "online/raids/raid_battle_screen.h"
#include "online/raids/raid_client.h"
#include "online/raids/raid_window.h"
#include "platform/engine/number_format.h"
#include "platform/engine/text_format.h"
#include "profile/raid_node.h"
#include "rules/game_rules.h"
#include "rules/pack_shop.h"
#include "ui/text/localization.h"
#include "ui/text/server_text.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {

namespace {

// The title is an alias; the body and the captions are localised here, with their numbers.
constexpr int kTitleAlias = 0x01000000;

// Clears the label before handing the text to ServerText, so a player's name is not treated as an
// alias the way the boss title is. A missing label is skipped.
void PlainText(const engine::Ref<LabelAlias>& label, const std::string& text) {
  if (!label) return;
  label->Clear();
  ServerText::Show(*label, text);
}

// The game's own answers for every part the row was not given.
RaidNoticeRow::Sources& Resolved() {
  // One table serves every row and is copied afresh from the services on each call, so a replaced
  // source counts from the next call and defaults only fill empty slots. The returned reference is
  // overwritten by the next call; delayed callbacks therefore call Resolved again instead of
  // keeping it.
  static RaidNoticeRow::Sources resolved;
  const auto& given = OnlineServices::Current().noticeRowSources;
  resolved = given;
  auto& s = resolved;
  if (!s.ownId) s.ownId = [] { return PlayerState::GetPlayerId(); };
  if (!s.ownDan) s.ownDan = [] { return PlayerState::GetDan(); };
  if (!s.held) s.held = [](const std::string& currency) { return PlayerState::GetCurrency(currency); };
  if (!s.inRaid) s.inRaid = [] {
    const RaidClient* raids = RaidClient::Existing();
    return raids && raids->IsInRaid();
  };
  if (!s.inAnyClanRaid) s.inAnyClanRaid = [] {
    const auto clans = ClanManager::Current();
    return clans && clans->IsInAnyRaid();
  };
  if (!s.cachedDan) s.cachedDan = [](int64_t id) { return OnlineFeatureHost::Current()->CachedPlayerNumber(id); };
  if (!s.badgePath) s.badgePath = [](int64_t id) { return OnlineFeatureHost::Current()->SeasonSpritePath(id); };
  if (!s.currencyText) s.currencyText = [](const std::string& currency) { return CurrencyDisplay::TextAlias(currency); };
  // No value means the boss has no raid fight, which makes Join stop. A fight that simply has no
  // cost yields a price with an empty currency instead, so the two cases stay apart.
  if (!s.bossPrice) s.bossPrice = [](int32_t bossId) -> std::optional<RaidNoticeRow::Price> {
    const FightSetupPtr fight = GameRules::FindRaidFight(bossId, false);
    if (!fight || !fight->IsRaidSetup()) return std::nullopt;
    RaidNoticeRow::Price price;
    const auto& costs = fight->GetCosts();
    // Only the first cost is priced; a null first entry counts as none and falls through to the
    // boss's default cost.
    const CurrencyCostModifier* cost = !costs.empty() && costs.front() ? costs.front().get() : nullptr;
    // A fight without a cost of its own costs the raid's price, the one its notice shows.
    const auto boss = cost ? nullptr : RaidWindow::FindBossDef(bossId);
    if (boss && boss->GetSettings().defaultCost) cost = boss->GetSettings().defaultCost.get();
    if (cost) {
      price.currency = cost->GetCurrency();
      price.amount = cost->GetAmount();
      // The pack name stays empty for other kinds of cost, and Join then has no pack to offer.
      if (const auto* pack = dynamic_cast<const PackCostModifier*>(cost)) price.packName = pack->GetPackName();
    }
    return price;
  };
  // Follows the same order as the price: the fight's own costs first, then the boss's default.
  // With a default cost of 3, holding 3 is enough and holding 2 is not; no default cost, or one
  // without a currency, counts as affordable.
  if (!s.canAfford) s.canAfford = [](int32_t bossId) {
    const FightSetupPtr fight = GameRules::FindRaidFight(bossId, false);
    if (!fight) return false;
    if (!fight->GetCosts().empty()) return RaidNode::CanPayCosts(fight.get());
    const auto boss = RaidWindow::FindBossDef(bossId);
    const auto& cost = boss ? boss->GetSettings().defaultCost : nullptr;
    return !cost || cost->GetCurrency().empty() || PlayerState::GetCurrency(cost->GetCurrency()) >= cost->GetAmount();
  };
  if (!s.leaveRaidBattle) s.leaveRaidBattle = [] {
    if (RaidClient* raids = RaidClient::Existing()) raids->LeaveBattle(true);
    if (const auto screen = RaidBattleScreen::Current()) screen->Close();
  };
  if (!s.joinRaid) s.joinRaid = [](int64_t raidId, std::function<void(std::shared_ptr<protocol::ClanRaid>)> joined) {
    const auto clans = ClanManager::Current();
    ClanRaidClient* raids = clans ? clans->RaidClient() : nullptr;
    if (!raids) {
      Log::Error("Raid notice row: no clan raid client to join with");
      return;
    }
    raids->JoinRaid(raidId, [joined = std::move(joined)](const std::shared_ptr<protocol::ClanRaid>& raid) {
      if (joined) joined(raid);
    });
  };
  if (!s.packGemPrice) s.packGemPrice = [](const std::string& name) -> std::optional<int64_t> {
    const auto pack = PackShop::Instance().FindPack(name);
    if (!pack) return std::nullopt;
    return pack->gemPrice;
  };
  if (!s.hasGems) s.hasGems = [](int64_t gems) { return PackShop::Instance().HasEnoughGems(gems, false); };
  if (!s.buyPack) s.buyPack = [](const std::string& name, std::function<void(bool)> done) {
    PackShop::Instance().BuyPack(name, [done = std::move(done)](PackPurchase& purchase) {
      // Every status other than Succeeded is reported as false, so the caller needs no knowledge
      // of purchase states.
      if (done) done(purchase.status == PackPurchaseStatus::Succeeded);
    });
  };
  if (!s.openProfile) s.openProfile = [](int64_t id) { OnlineFeatureHost::Current()->RequestPublicProfile(id); };
  if (!s.showBox) s.showBox = [](const std::string& title, const std::string& body, const std::string& first,
                                 const std::string& second, std::function<void(int)> result) {
    WindowHelpers::Callback callback;
    if (result) {
      // A window that ends without a value reports 0, which the buy dialog's handler takes as no
      // purchase.
      callback = [result = std::move(result)](const WindowResult& r) { result(r.value_or(0)); };
    }
    const std::optional<std::string> secondCaption = second.empty() ? std::nullopt : std::optional<std::string>(second);
    const WindowRef window =
        WindowHelpers::ShowMessageBox(title, body, first, secondCaption, callback, second.empty() ? 1 : 2,
                                      second.empty() ? 0 : 1, false, false, {}, kTitleAlias);
    // The first button is returned so the caller can recolour it. The reference is null when the
    // window is not a WindowBase, so it must be tested before use.
    auto* base = dynamic_cast<WindowBase*>(window.get());
    return base ? engine::Ref<engine::Button>(base->get_FirstButton()) : engine::Ref<engine::Button>();
  };
  if (!s.openRoom) s.openRoom = [](std::shared_ptr<protocol::ClanRaid> raid) {
    // Closing comes before showing, so the new clan window is not among those closed. The lobby is
    // looked up with Existing because Instance would build one just to close it.
    WindowManager::Instance().CloseUntilPinned();
    WindowHelpers::ShowClanWindow34(std::move(raid));
    if (RaidLobby* lobby = RaidLobby::Existing()) lobby->Close();
  };
  return resolved;
}

}  // namespace

// Messages of another kind leave the row untouched. It may run repeatedly on one row, so listeners
// are replaced rather than added.
void RaidNoticeRow::Fill(const FeedMessage* message) {
  const auto* notice = dynamic_cast<const RaidNotice*>(message);
  if (!notice) return;
  auto& s = Resolved();
  const int64_t ownId = s.ownId();
  const int32_t ownDan = s.ownDan();
  // The raid client is asked only of a player in no clan raid.
  const bool canJoin = !s.inAnyClanRaid() && !(ownId == notice->senderId || s.inRaid());
  // The resting position is taken only before the first fill, because OnTextChanged moves the
  // details afterwards. Taking it again would add each text's height to the last one.
  if (!filled_ && details) {
    const engine::Vector2 p = details->anchoredPosition();
    detailsBase_ = {p.x, p.y, details->localPosition().z};
  }
  if (textLabel) {
    textLabel->SetText(notice->message);
    // Held once however often the row is filled.
    textLabel->TextChanged().Remove(this, &RaidNoticeRow::OnTextChanged);
    textLabel->TextChanged().Add(this, &RaidNoticeRow::OnTextChanged);
  }
  PlainText(leaderName, notice->sender);
  if (leaderButton) {
    // Without this, each refill would add another listener and one tap would open the profile
    // several times.
    leaderButton->onClick().RemoveAllListeners();
    leaderButton->onClick().AddListener(this, &RaidNoticeRow::OpenLeaderProfile);
  }
  leaderId_ = notice->senderId;
  if (const auto dan = s.cachedDan(leaderId_); dan && danLabel) danLabel->SetText(engine::FormatInt(*dan));
  if (const auto badge = s.badgePath(leaderId_); badge && badgeImage) {
    badgeImage->SetPath(*badge);
    // A path without a picture draws nothing rather than a blank plate.
    badgeImage->set_enabled(badgeImage->sprite() != nullptr);
  }
  // The minimum itself is enough: with a minimum of 50, a player at 49 is too low and one at 50 is
  // not. Too low a player still sees the join button, but faded and not pressable.
  const bool tooLow = ownDan < notice->minimumDan;
  if (bossImage) {
    bossImage->SetPrefix(kBossFolder);
    bossImage->SetPath(notice->bossFighter);
    bossImage->set_color(tooLow ? lowDanTint : engine::Color::white());
    bossImage->set_enabled(bossImage->sprite() != nullptr);
  }
  if (lowDanMarker) lowDanMarker->SetActive(tooLow);
  if (minimumDanLabel) {
    minimumDanLabel->gameObject()->SetActive(tooLow);
    minimumDanLabel->SetText(engine::FormatInt(notice->minimumDan));
  }
  if (bossTitle) bossTitle->SetAlias(notice->bossTitle);
  if (memberBar) {
    memberBar->SetRange(0.0f, static_cast<float>(notice->membersNeeded));
    memberBar->SetValue(static_cast<float>(notice->memberCount));
  }
  if (memberCount) {
    memberCount->SetText(engine::Format(kMemberFormat, notice->memberCount, notice->membersNeeded));
  }
  if (joinButton) {
    // Hidden for the notice's sender, for a player already in a raid and once the members are
    // complete: 4 of 5 shows it, 5 of 5 does not.
    const bool shown = canJoin && notice->memberCount != notice->membersNeeded;
    joinButton->gameObject()->SetActive(shown);
    joinButton->set_interactable(!tooLow);
    SetJoinAlpha(tooLow ? lowDanJoinAlpha : joinAlpha);
    if (shown && joinCaption) {
      if (notice->priceAmount != 0) {
        // The amount alone when the currency has no text.
        std::string caption = std::string(kJoinPiece1) + engine::FormatInt(notice->priceAmount);
        if (!notice->priceText.empty()) caption += kJoinPiece2 + notice->priceText + kJoinPiece3;
        joinCaption->SetAlias(caption);
      } else {
        // The caption reads its pieces between markers, the free one too.
        joinCaption->SetAlias(std::string(kPieceMarker) + kFreeJoin + kPieceMarker);
      }
    }
  }
  raidId_ = notice->raidId;
  bossId_ = notice->bossId;
  filled_ = true;
}

// Changes only the alpha of the button's graphic and its caption, so their colours survive the
// switch between faded and normal.
void RaidNoticeRow::SetJoinAlpha(float alpha) {
  if (!joinButton) return;
  if (auto graphic = joinButton->targetGraphic()) {
    engine::Color c = graphic->color();
    c.a = alpha;
    graphic->set_color(c);
  }
  if (joinCaption) {
    engine::Color c = joinCaption->color();
    c.a = alpha;
    joinCaption->set_color(c);
  }
}

void RaidNoticeRow::OnTextChanged() {
  if (!details || !textLabel) return;
  const float h = textLabel->textBounds().size().y;
  // Always measured from the stored base, never from the current position. With a base y of -40, a
  // text 30 high puts the details at -70, and a later one 50 high at -90.
  details->set_anchoredPosition({detailsBase_.x, detailsBase_.y - h});
}

void RaidNoticeRow::OpenLeaderProfile() { Resolved().openProfile(leaderId_); }

// The boss is looked up before the current battle is left, so an unknown boss costs the player
// nothing. After a purchase this runs in full again, so price and holdings are checked anew.
void RaidNoticeRow::Join() {
  auto& s = Resolved();
  const auto price = s.bossPrice(bossId_);
  if (!price) {
    Log::Error(kMissingBoss + engine::FormatInt(bossId_));
    return;
  }
  s.leaveRaidBattle();
  const int64_t held = price->currency.empty() ? 0 : s.held(price->currency);
  if (s.canAfford(bossId_)) {
    // The answer can arrive after the row is destroyed; the reference then tests false and the
    // answer is dropped.
    engine::Ref<RaidNoticeRow> self(this);
    s.joinRaid(raidId_, [self](std::shared_ptr<protocol::ClanRaid> raid) {
      if (self) self->OnJoined(raid);
    });
    return;
  }
  // A currency the game has no item for cannot be offered: the press ends here.
  const auto markAlias = price->currency.empty() ? std::nullopt : s.currencyText(price->currency);
  if (!markAlias) {
    Log::Warning("Clan raid notice: no offer for the unknown currency '" + price->currency + "'");
    return;
  }
  const std::string mark = Localization::Get(*markAlias);
  const std::string body = Localization::Get(kShortageBody, {engine::FormatInt(price->amount), mark, engine::FormatInt(held)});
  // Kept in the row because the dialog answers later, when this call's price is gone.
  packName_ = price->packName;
  // Without a pack name, or when the shop does not know the pack, the player gets a one-button box
  // stating the shortage and nothing to buy.
  const auto gems = price->packName.empty() ? std::nullopt : s.packGemPrice(price->packName);
  if (!gems) {
    s.showBox(kBuyTitle, body, Localization::Get(kInfoOk), {}, nullptr);
    return;
  }
  const std::string caption =
      Localization::Get(kJoinAlias) + " " + engine::FormatInt(*gems) + " " + Localization::Get(kGemsAlias);
  engine::Ref<RaidNoticeRow> self(this);
  auto first = s.showBox(kBuyTitle, body, caption, Localization::Get(kBuyCancel), [self](int result) {
    if (self) self->OnBuyDialogResult(result);
  });
  // The tint is only a signal: the button stays pressable, and a press still goes on to the
  // purchase.
  if (!s.hasGems(*gems) && first) {
    if (auto graphic = first->targetGraphic()) graphic->set_color(kUnaffordable);
  }
}

void RaidNoticeRow::OnBuyDialogResult(int result) {
  // Only result 1 buys; cancelling or closing the box ends here.
  if (result != 1 || packName_.empty()) return;
  engine::Ref<RaidNoticeRow> self(this);
  Resolved().buyPack(packName_, [self](bool ok) {
    if (self) self->OnPackBought(ok);
  });
}

// A failed purchase ends here without joining or asking again.
void RaidNoticeRow::OnPackBought(bool ok) {
  if (ok) Join();
}

void RaidNoticeRow::OnJoined(const std::shared_ptr<protocol::ClanRaid>& raid) { Resolved().openRoom(raid); }

std::string RaidNoticeRow::DumpState() const {
  return engine::Format("raid={0} boss={1} join={2}", raidId_, bossId_, JoinShown() ? "shown" : "hidden");
}

}  // namespace riposte
