/*
 * Turns the online state into labelled text lines, written in a fixed order to the stream the
 * caller passes. PrintOnlineStatus reads the sources one after another, small helpers shape their
 * values into text, and Line adds the common prefix. No state is kept here between calls. A
 * missing notifier, client, record, clan or offer schedule gives "no" or "none" instead of ending
 * the report.
 */
#include "app/online_status.h"

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "online/clans/clan_manager.h"
#include "online/online_notifier.h"
#include "online/online_services.h"
#include "online/online_players.h"
#include "online/online_session.h"
#include "online/player_state.h"
#include "online/timed_offer_schedule.h"

namespace riposte::app {
namespace {

// The own clan's name, the player's role in it and each raid as boss and members.
std::string ClanText() {
  const auto clans = ClanManager::Current();
  const auto& clan = clans ? clans->get_OwnClan() : nullptr;
  if (!clan) return {};
  std::string text = clan->get_name().value_or("");
  // The role is looked up by the player's own id and printed as its enum number; when no member
  // matches, that part is left out.
  if (const auto own = clans->FindMember(PlayerState::GetPlayerId())) {
    text += ", role " + std::to_string(static_cast<int>(own->get_role()));
  }
  for (const auto& raid : clan->get_raids()) {
    if (!raid) continue;
    text += ", raid of boss " + std::to_string(raid->get_boss_id()) + " with " +
            std::to_string(raid->get_members().size()) + " members" + (raid->get_in_battle() ? " in battle" : "");
  }
  return text;
}

void Line(std::FILE* out, const std::string& label, const std::string& value) {
  std::fputs(("online status: " + label + " " + value + "\n").c_str(), out);
}

const char* YesNo(bool on) { return on ? "yes" : "no"; }

std::string OrNone(const std::string& text) { return text.empty() ? "none" : text; }

// The nickname's part after its first '#'.
std::string Tag() {
  // substr(1) throws std::out_of_range on an empty string, so that case is returned as it is. A
  // nickname of one character gives an empty tag, which prints as "none".
  const std::string nickname = PlayerState::GetNickname();
  return nickname.empty() ? nickname : nickname.substr(1);
}

// The separator goes before each entry except the first: gold 5 and keys 2 become "gold 5, keys
// 2". No entries give an empty text, which OrNone turns into "none".
std::string Counted(const std::vector<std::pair<std::string, std::int64_t>>& entries) {
  std::string text;
  for (const auto& [name, amount] : entries) text += (text.empty() ? "" : ", ") + name + " " + std::to_string(amount);
  return text;
}

std::int64_t OnlineStatusDeviceMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

void PrintOnlineStatus(std::FILE* out) {
  const OnlineNotifier* notifier = OnlineNotifier::Existing();
  // Without a notifier all three flags read "no".
  const bool online = notifier && notifier->IsOnline();
  Line(out, "flags", std::string("online ") + YesNo(online) + ", starting " +
                         YesNo(notifier && notifier->IsStarting()) + ", silent " +
                         YesNo(notifier && notifier->IsSilent()));
  Line(out, "name", OrNone(PlayerState::GetDisplayName()));
  Line(out, "tag", OrNone(Tag()));
  Line(out, "dan", std::to_string(PlayerState::GetDan()));
  Line(out, "gems", std::to_string(PlayerState::GetGems()));
  std::vector<std::pair<std::string, std::int64_t>> entries;
  for (const auto& [name, amount] : PlayerState::GetCurrencyTable()) entries.emplace_back(name, amount);
  Line(out, "tracked currencies", OrNone(Counted(entries)));
  // The vector is reused, so without this the currencies would be printed again among the
  // consumables.
  entries.clear();
  for (const auto& item : PlayerState::GetConsumables()) {
    if (item && item->get_name()) entries.emplace_back(*item->get_name(), item->get_value());
  }
  Line(out, "consumables", OrNone(Counted(entries)));
  const auto record = PlayerState::GetRecord();
  Line(out, "tutorial step", record ? std::to_string(record->get_tutorial()) : std::string("none"));
  const auto client = OnlineClient::Existing();
  // Server time minus device time, so a positive value means the server is ahead: 1000250 against
  // 1000000 prints "250 ms". Offline there is no offset to show.
  Line(out, "clock offset",
       online && client ? std::to_string(client->ServerNow() - OnlineStatusDeviceMillis()) + " ms"
                        : std::string("none"));
  const auto players = OnlinePlayers::Current();
  // Zero stands both for an empty cache and for no player cache at all.
  Line(out, "cached players", std::to_string(players ? players->CachedCount() : 0));
  const auto offers = OnlineServices::Current().Offers();
  using State = TimedOfferSchedule::OfferState;
  Line(out, "offers", offers ? "not started " + std::to_string(offers->Offers(State::NotStarted).size()) + ", running " +
                                   std::to_string(offers->Offers(State::Running).size()) + ", ended " +
                                   std::to_string(offers->Offers(State::Ended).size())
                             : std::string("none"));
  Line(out, "clan", OrNone(ClanText()));
  std::fflush(out);
}

}  // namespace riposte::app
