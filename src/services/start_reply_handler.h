#pragma once
// The start reply steers the client: the journal's upload switches, the analytics context's
// texts and counter, the profile's purchase total, count and server setting; the requester
// gets a StartReply once, whatever the reply held. A value that does not read is skipped
// (logged); the rest still applies. Main thread.
#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/json/json_node.h"
#include "services/analytics.h"

namespace riposte {

class StartReplyHandler {
 public:
  using Requester = std::function<void(const StartReply&)>;

  // The reply's keys and fixed texts: the back office's format.
  static constexpr std::string_view kStatusKey = "status";
  static constexpr std::string_view kOkText = "ok";
  static constexpr std::string_view kBodyKey = "data";
  static constexpr std::string_view kFirstSwitchKey = "offers";
  static constexpr std::string_view kSecondSwitchKey = "rating";
  static constexpr std::string_view kFirstSwitchOn = "on";
  static constexpr std::string_view kSecondSwitchOn = "on";
  static constexpr std::string_view kWindowFirstKey = "windowStart";
  static constexpr std::string_view kWindowSecondKey = "windowEnd";
  static constexpr std::string_view kArchiveKey = "uploadAll";
  static constexpr std::string_view kUploadKey = "upload";
  static constexpr std::string_view kSecondaryUploadKey = "uploadStore";
  static constexpr std::string_view kReplyTextAKey = "message";
  static constexpr std::string_view kReplyTextBKey = "uid";
  static constexpr std::string_view kCounterKey = "counter";
  static constexpr std::string_view kPurchaseTotalKey = "spent";
  static constexpr std::string_view kPurchaseCountKey = "purchases";
  static constexpr std::string_view kServerSettingKey = "setting";
  // The body's remote settings: {"enabled": 1, "first": N, "second": N, "entries": [texts]}.
  static constexpr std::string_view kRemoteKey = "remote";
  static constexpr std::string_view kRemoteEnabledKey = "enabled";
  static constexpr std::string_view kRemoteFirstKey = "first";
  static constexpr std::string_view kRemoteSecondKey = "second";
  static constexpr std::string_view kRemoteEntriesKey = "entries";
  static constexpr std::size_t kMaxRemoteEntries = 64;
  static constexpr std::size_t kMaxRemoteEntryBytes = 256;
  // Replies are small: a longer text counts as no reply.
  static constexpr std::size_t kMaxReplyBytes = 1024 * 1024;

  // The start request's completion; state is the requester (a Requester), or anything else.
  static void Handle(bool success, const std::string& text, const std::any& state);
  // The reply read, nothing applied: none for a text that is too long or does not parse as
  // JSON; the record says whether it had the ok status and a body.
  static std::optional<StartReply> Read(std::string_view text);
  // The window, when the body holds its first number and both numbers read.
  static std::optional<std::pair<int64_t, int64_t>> ReadWindow(const JsonNode& body);
  // The body's remote settings; a member it does not give (or that does not read, logged) is
  // none, and the entries are none without a list.
  struct RemoteValues {
    std::optional<bool> enabled;
    std::optional<int64_t> firstTime;
    std::optional<int64_t> secondTime;
    std::optional<std::vector<std::string>> entries;
  };
  // The parsed reply's remote settings, when it has the ok status and its body the section
  // (bounded: at most kMaxRemoteEntries texts of kMaxRemoteEntryBytes; the rest are skipped).
  static std::optional<RemoteValues> ReadRemoteSettings(const JsonNode& reply);
};

}  // namespace riposte
