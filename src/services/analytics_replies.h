#pragma once
// The two texts the analytics context reads back: the service's status reply with the server
// time, and the purchase snapshot kept as JSON in a purchase record. Both come from outside
// (the network, the saved profile) and are read with bounds.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace riposte {

// {"status": "ok", "data": {"time": "<ms since 1970>"}}: the time is a text or a number.
struct ServiceTimeReply {
  static constexpr std::string_view kStatusKey = "status";
  static constexpr std::string_view kSuccessText = "ok";
  static constexpr std::string_view kObjectKey = "data";
  static constexpr std::string_view kTimeKey = "time";
  static constexpr std::string_view kFailureText = "The service did not answer with a time";
  static constexpr std::size_t kMaxReplyBytes = 64 * 1024;

  // The time, or throws: std::runtime_error with kFailureText for another status (a missing
  // one included); the parser's or number reader's error for a bad text or time.
  static int64_t Read(std::string_view text);
};

// A back-office reply that only says whether it succeeded: {"status": "ok", ...}.
struct ServiceStatusReply {
  // True only for an object whose status is the success text; a text over the time reply's
  // bound, one that does not parse or is no object is false.
  static bool IsOk(std::string_view text);
};

// The player's money around one store purchase: the purchase record's payload, as the store's
// credit step writes it.
struct PurchaseSnapshot {
  static constexpr std::size_t kMaxTextBytes = 4096;

  int32_t level = 0;
  int64_t gemsBefore = 0;
  int64_t coinsBefore = 0;
  int64_t gemsGranted = 0;
  int64_t coinsGranted = 0;

  std::string ToJson() const;
  // None for a text that is too long, does not parse, is no object or lacks a number.
  static std::optional<PurchaseSnapshot> Parse(std::string_view text);
  bool operator==(const PurchaseSnapshot&) const = default;
};

}  // namespace riposte
