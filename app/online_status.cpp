#include "app/online_status.h"

#include <chrono>
#include <string>

#include "online/online_notifier.h"
#include "online/online_session.h"

namespace riposte::app {
namespace {

void Line(std::FILE* out, const std::string& label, const std::string& value) {
  std::fputs(("online status: " + label + " " + value + "\n").c_str(), out);
}

const char* YesNo(bool on) { return on ? "yes" : "no"; }

std::string OrNone(const std::string& text) { return text.empty() ? "none" : text; }

// The nickname's part after its first '#'.
std::string Tag() {
  const auto player = PlayerState::GetPlayer();
  if (!player || !player->get_public_player() || !player->get_public_player()->get_short_player()) return {};
  const std::string nickname = player->get_public_player()->get_short_player()->get_nickname().value_or("");
  const std::size_t hash = nickname.find('#');
  return hash == std::string::npos ? std::string() : nickname.substr(hash + 1);
}

std::int64_t DeviceMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

void PrintOnlineStatus(std::FILE* out) {
  const OnlineNotifier* notifier = OnlineNotifier::Existing();
  const bool online = notifier && notifier->IsOnline();
  Line(out, "flags", std::string("online ") + YesNo(online) + ", starting " +
                         YesNo(notifier && notifier->IsStarting()) + ", silent " +
                         YesNo(notifier && notifier->IsSilent()));
  Line(out, "name", OrNone(PlayerState::GetDisplayName()));
  Line(out, "tag", OrNone(Tag()));
  Line(out, "dan", std::to_string(PlayerState::GetDan()));
  Line(out, "gems", std::to_string(PlayerState::GetGems()));
  std::string currencies;
  for (const auto& [name, amount] : PlayerState::GetCurrencyTable()) {
    if (name.find(PlayerState::kFlaggedMarker) == std::string::npos) continue;
    currencies += (currencies.empty() ? "" : ", ") + name + " " + std::to_string(amount);
  }
  Line(out, "tracked currencies", OrNone(currencies));
  const auto client = OnlineClient::Existing();
  Line(out, "clock offset",
       online && client ? std::to_string(client->ServerNow() - DeviceMillis()) + " ms" : std::string("none"));
  std::fflush(out);
}

}  // namespace riposte::app
