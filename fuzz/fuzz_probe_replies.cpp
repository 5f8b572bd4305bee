// What the online probe and the analytics context read from outside: the probe's settings
// document and page answers, the service's status reply with its time (the number query's
// reader), its plain status reply, the start reply, and the purchase snapshot kept in the saved
// profile (with the start reply's remote settings); and the game server's back-office form page. The first byte picks the reader ('0'
// to '6').
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "net/network.h"
#include "services/analytics_replies.h"
#include "services/start_reply_handler.h"
#include "server/service_pages.h"

using namespace riposte;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (static_cast<uint8_t>(data[0] - '0') % 7) {
    case 0: {
      std::string error;
      const auto addresses = Network::ReadProbeSettings(text, error);
      if (addresses) {
        if (addresses->size() != Network::kProbeCount || !error.empty()) __builtin_trap();
        for (const std::string& address : *addresses) {
          if (!Network::IsAllowedAddress(address)) __builtin_trap();
        }
      } else if (error.empty()) {
        __builtin_trap();
      }
      break;
    }
    case 1: {
      const long status = size > 1 ? static_cast<long>(data[1]) * 3 : 0;
      const std::string answer = Network::ProbeAnswer(status, text);
      const bool accepted = status >= 200 && status <= 298;
      if (accepted != !answer.empty()) __builtin_trap();
      if (accepted && answer.size() != Network::kProbeAnswerChars) __builtin_trap();
      (void)Network::IsAllowedAddress(text);
      break;
    }
    case 2:
      try {
        (void)ServiceTimeReply::Read(text);
      } catch (const std::exception&) {
        // Every refusal is an exception the request hands to its error callback.
      }
      break;
    case 5:
      (void)ServiceStatusReply::IsOk(text);
      break;
    case 6:
      if (const auto reply = StartReplyHandler::Read(text)) {
        // Switches read off only in a valid reply; a window only from a valid body.
        if (!reply->valid && (reply->firstSwitchOff || reply->secondSwitchOff || reply->window)) __builtin_trap();
        if (text.size() > StartReplyHandler::kMaxReplyBytes) __builtin_trap();
        // The remote settings keep within their bounds whatever the section holds.
        if (const auto remote = reply->reply ? StartReplyHandler::ReadRemoteSettings(*reply->reply) : std::nullopt) {
          if (!reply->valid) __builtin_trap();
          if (remote->entries && remote->entries->size() > StartReplyHandler::kMaxRemoteEntries) __builtin_trap();
          for (const std::string& entry : remote->entries.value_or(std::vector<std::string>{})) {
            if (entry.size() > StartReplyHandler::kMaxRemoteEntryBytes) __builtin_trap();
          }
        }
      }
      break;
    case 4: {
      game_server::ServiceForm form;
      const std::string answer = game_server::ServicePages::AnswerForm(text, "salt", form);
      if (form.fields.size() > game_server::ServicePages::kMaxFields) __builtin_trap();
      if (form.signature_ok != (answer == "{\"status\":\"ok\"}")) __builtin_trap();
      break;
    }
    default:
      if (const auto snapshot = PurchaseSnapshot::Parse(text)) {
        // What was read writes back to the same values.
        if (PurchaseSnapshot::Parse(snapshot->ToJson()) != snapshot) __builtin_trap();
      }
  }
  return 0;
}
