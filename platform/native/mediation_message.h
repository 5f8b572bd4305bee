#pragma once
// The JSON messages between the ads plug-in and its native side. The game side sends calls
// ({"call": "start" | "setting" | "request" | "show" | "user_data", ...}); the native side answers
// with events ({"event": "ad_available" | "ad_not_available" | "request_failed" | "ad_started" |
// "ad_finished" | "error", ...}). Every message from the native side is outside input: its size,
// nesting and texts are bounded before anything is kept.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace native {

// Ad formats of the mediation side.
inline constexpr int kRewardedVideoFormat = 1;
inline constexpr int kInterstitialFormat = 2;

// An ad the native side offers; shown by handing it back.
struct MediationAd {
  int format = 0;
  std::string id;
  bool operator==(const MediationAd&) const = default;
};

enum class MediationStatus { Completed, Closed, Error };

// How a shown ad ended.
struct MediationResult {
  int format = 0;
  MediationStatus status = MediationStatus::Closed;
  std::string message;
};

struct MediationEvent {
  enum class Kind { AdAvailable, AdNotAvailable, RequestFailed, AdStarted, AdFinished, ErrorText };
  Kind kind = Kind::ErrorText;
  MediationAd ad;          // AdAvailable, AdStarted
  int format = 0;          // AdNotAvailable
  MediationResult result;  // AdFinished
  std::string text;        // RequestFailed (the error's description), ErrorText
};

class MediationMessage {
 public:
  static constexpr std::size_t kMaxBytes = 16 * 1024;
  static constexpr int kMaxDepth = 4;
  static constexpr std::size_t kMaxTextBytes = 2048;

  // Member names and values, one table for both directions.
  static constexpr const char* kCall = "call";
  static constexpr const char* kEvent = "event";
  static constexpr const char* kFormat = "format";
  static constexpr const char* kAd = "ad";
  static constexpr const char* kId = "id";
  static constexpr const char* kResult = "result";
  static constexpr const char* kStatus = "status";
  static constexpr const char* kMessage = "message";
  static constexpr const char* kError = "error";
  static constexpr const char* kText = "text";
  static constexpr const char* kName = "name";
  static constexpr const char* kKey = "key";
  static constexpr const char* kValue = "value";
  static constexpr const char* kAppId = "app_id";
  static constexpr const char* kUserId = "user_id";
  static constexpr const char* kToken = "security_token";

  static constexpr const char* kStart = "start";
  static constexpr const char* kSetting = "setting";
  static constexpr const char* kRequest = "request";
  static constexpr const char* kShow = "show";
  static constexpr const char* kUserData = "user_data";

  static constexpr const char* kAdAvailable = "ad_available";
  static constexpr const char* kAdNotAvailable = "ad_not_available";
  static constexpr const char* kRequestFailed = "request_failed";
  static constexpr const char* kAdStarted = "ad_started";
  static constexpr const char* kAdFinished = "ad_finished";
  static constexpr const char* kErrorText = "error";

  // A message of the native side; nothing (with the reason) when it is not one we understand.
  static std::optional<MediationEvent> Parse(std::string_view text, std::string* error = nullptr);
  // The same event as the native side writes it (tests and the headless side build answers so).
  static std::string Write(const MediationEvent& event);

  // The game side's calls, in the order the start-up sends them.
  static std::string Start(std::string_view appId, std::string_view userId, std::string_view token);
  static std::string Setting(std::string_view name, bool on);
  static std::string Request(int format);
  static std::string Show(const MediationAd& ad);
  static std::string UserData(std::string_view key, bool value);

  static const char* StatusName(MediationStatus status);
  static std::optional<MediationStatus> StatusNamed(std::string_view name);
};

}  // namespace native
