#include "app/pack_shop_host.h"

#include <array>
#include <memory>
#include <utility>

#include "core/services/game_content.h"
#include "foundation/log.h"
#include "data/content_service.h"
#include "online/online_session.h"
#include "online/player_state.h"
#include "protocol/command_table.h"
#include "rules/game_rules.h"
#include "rules/remote_grants.h"
#include "screens/hub/hub_navigation.h"
#include "screens/inventory_screen.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte::app {
namespace {

// The not-enough notice of gems (the rules' kind 3).
constexpr int kNotEnoughGems = 3;
constexpr const char* kCloseCaption = "online.close";
constexpr const char* kRetryCaption = "pack.unknown.retry";

const ItemIndexTable* Index() {
  const auto content = GameContent::Service();
  return content ? content->GetItemIndex().get() : nullptr;
}

}  // namespace

std::optional<PackEntry> GamePackShopHost::FindPack(const std::string& name) {
  const ItemIndexTable* index = Index();
  const PackDef* pack = index ? index->FindPack(name) : nullptr;
  if (!pack) return std::nullopt;
  PackEntry entry;
  entry.name = pack->id;
  entry.gemPrice = pack->price;
  for (const auto& [currency, amount] : pack->currencyPrices) entry.currencyPrices.emplace_back(currency, amount);
  if (!pack->contents.empty()) entry.firstContentItem = pack->contents.front().first;
  // The item index says nothing of selecting a pack's first content: nothing is selected.
  return entry;
}

int64_t GamePackShopHost::GetCurrency(const std::string& name) { return PlayerState::GetCurrency(name); }

int GamePackShopHost::SendBuyPack(const protocol::BuyPackRequest& request, int timeoutMs,
                                  std::function<void(const PackAnswer&)> done) {
  const std::shared_ptr<OnlineClient> client = OnlineClient::Instance();
  if (!client || !client->HasClient()) return -1;
  const ResultHandler answer = [done = std::move(done)](const RequestResult& result) {
    PackAnswer pack;
    pack.code = result.GetCode();
    pack.response = result.GetPayload<protocol::BuyPackResponse>();
    pack.ok = pack.code == 0 && pack.response != nullptr;
    done(pack);
  };
  return client->SendRequest(protocol::Command::BuyPack, request, answer, {}, static_cast<float>(timeoutMs));
}

void GamePackShopHost::ShowNotEnoughGems() { GameRules::ShowNotEnough(nullptr, kNotEnoughGems); }

void GamePackShopHost::ShowResultDialog(const std::string& title, const std::string& body,
                                        std::function<void()> closed) {
  // The purchase ends when the dialog closes, exactly once; without a window it ends now.
  auto once = std::make_shared<std::function<void()>>(std::move(closed));
  const auto end = [once](const WindowResult&) {
    if (!*once) return;
    auto run = std::move(*once);
    *once = nullptr;
    run();
  };
  // One button, every text an alias.
  if (!WindowHelpers::ShowDialog41(title, body, std::string(kCloseCaption), std::string(), end, 1, 0) && *once) {
    end(WindowResult(0));
  }
}

namespace {

// Runs `end` once the next login has applied its record, or once the game goes offline instead.
void AfterNextLogin(std::function<void()> end) {
  struct Wait {
    std::function<void()> end;
  };
  auto wait = std::make_shared<Wait>(Wait{std::move(end)});
  const auto fire = [wait] {
    OnlineClient::Ready().RemoveAll(wait.get());
    OnlineClient::WentOffline().RemoveAll(wait.get());
    if (auto run = std::exchange(wait->end, nullptr)) run();
  };
  OnlineClient::Ready().Add(wait.get(), fire);
  OnlineClient::WentOffline().Add(wait.get(), fire);
}

}  // namespace

void GamePackShopHost::RereadPlayer(std::function<void()> done) {
  auto once = std::make_shared<std::function<void()>>(std::move(done));
  const auto end = [once] {
    if (!*once) return;
    auto run = std::exchange(*once, nullptr);
    run();
  };
  const std::shared_ptr<OnlineClient> client = OnlineClient::Instance();
  if (!client || !client->HasClient()) {
    // Between connections nothing can be read: the reconnect's login brings the record.
    if (client && client->IsConnectingNow()) {
      AfterNextLogin(end);
    } else {
      end();
    }
    return;
  }
  const ResultHandler answer = [end](const RequestResult& result) {
    if (result.IsCode102()) {
      // The read ended with its connection (often the same end that lost the purchase's answer):
      // the next login's record says whether the pack was applied, before a retry is offered.
      Log::Warning("Pack shop: the player's record is read from the next login");
      AfterNextLogin(end);
      return;
    }
    const auto players = result.IsOk() ? result.GetPayload<protocol::ExtendedPlayer>() : nullptr;
    if (players && players->get_primary_player()) PlayerState::Apply(players->get_primary_player());
    end();
  };
  protocol::NullDTO none;
  if (client->SendRequest(protocol::Command::GetPlayer, none, answer, {}, client->GetRequestTimeout()) < 0) end();
}

void GamePackShopHost::ShowRetryDialog(const std::string& title, const std::string& body,
                                       std::function<void(bool retry)> closed) {
  auto once = std::make_shared<std::function<void(bool)>>(std::move(closed));
  const auto end = [once](const WindowResult& result) {
    if (!*once) return;
    auto run = std::exchange(*once, nullptr);
    run(result == 1);
  };
  if (!WindowHelpers::ShowDialog41(title, body, std::string(kRetryCaption), std::string(kCloseCaption), end, 1, 0) &&
      *once) {
    end(WindowResult(0));
  }
}

void GamePackShopHost::ApplyPlayer(const std::shared_ptr<protocol::Player>& player) {
  if (player) PlayerState::Apply(player);
}

void GamePackShopHost::SetSelection(int slot, const std::string& itemId) {
  if (slot < 1 || slot > 3) return;
  std::array<std::string, 3> selections = PlayerState::GetSelections();
  selections[static_cast<std::size_t>(slot - 1)] = itemId;
  PlayerState::SetSelections(selections);
}

std::optional<std::string> GamePackShopHost::ContentKind(const std::string& name) {
  const ItemIndexTable* index = Index();
  if (!index) return std::nullopt;
  const ItemIndexMatch match = index->FindAny(name);
  if (match.item) return match.item->type;
  if (match.counter) return match.counter->kind;
  return std::nullopt;
}

// A loot's gems are held by the grants service; they reach the profile when its answer comes.
void GamePackShopHost::RequestGrants() { RemoteGrants::Instance().Request(); }

void GamePackShopHost::RefreshHub() { HubNavigation::UpdateIfPresent(); }

void GamePackShopHost::RefreshInventoryScreen() {
  if (const auto screen = InventoryScreen::Instance()) screen->RefreshPanels();
}

}  // namespace riposte::app
