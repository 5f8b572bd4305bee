#pragma once
// The game's client of its own back-office service: the addresses and values the service
// settings deliver, signed form messages with the common application, device and player
// parameters, their senders, and the time-limited web read that asks the online probe first.
// The routines run on the analytics context's host object (services/internal/).
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/json/json_message.h"
#include "foundation/json/json_node.h"
#include "platform/engine/routine.h"
#include "services/analytics_replies.h"
#include "services/http_requests.h"

namespace riposte {

struct PurchaseRecord;

// What the start reply brought the requester (StartReplyHandler reads it).
struct StartReply {
  StartReply() = default;
  // The reply parsed, had the ok status and a body.
  bool valid = false;
  // The body's switch members without their on text (false when not valid).
  bool secondSwitchOff = false;
  bool firstSwitchOff = false;
  // The context's reply text B after the reply was applied.
  std::string replyTextB;
  // The parsed reply (null when the text did not parse).
  std::shared_ptr<JsonNode> reply;
  // Only when the body holds the first window number.
  std::optional<std::pair<int64_t, int64_t>> window;
};

class Analytics {
 public:
  using PostCompletion = HttpRequests::PostCompletion;
  using GetCompletion = HttpRequests::GetCompletion;
  using Progress = HttpRequests::Progress;
  // The backup senders' callback: whether the service answered with its success status.
  using StatusCallback = std::function<void(bool succeeded, const std::string& reply)>;
  using Pairs = std::vector<std::pair<std::string, std::string>>;

  static constexpr std::string_view kOfflineError = "The game is offline";
  static constexpr float kDefaultBackupCheckDelay = 1200.0f;
  // The reward check, its acknowledgement and the server list request hold up what the player
  // waits for: each ends within this time (the other senders wait for their transfer).
  static constexpr int kAnsweredWithinMs = 10000;

  // Values of the service settings (all empty or zero until set).
  struct Values {
    std::string mainAddress;
    std::string secondAddress;
    std::string backupUploadAddress;
    std::string backupCheckAddress;
    float backupCheckDelay = kDefaultBackupCheckDelay;
    std::string statusCheckAddress;
    std::string replyTextA;
    std::string replyTextB;
    int32_t counter = 0;
    bool signingInitialised = false;
  };
  static const Values& Current();
  static void SetMainAddress(std::string address);
  static void SetSecondAddress(std::string address);
  static void SetBackupUploadAddress(std::string address);
  static void SetBackupCheckAddress(std::string address);
  static void SetBackupCheckDelay(float seconds);
  static void SetStatusCheckAddress(std::string address);
  static void SetReplyTextA(std::string text);
  static void SetReplyTextB(std::string text);
  static int32_t get_Counter() { return Current().counter; }
  static void set_Counter(int32_t value);

  // The first call keeps the salt as every message's signing secret; later calls do nothing.
  static void Init(std::string salt, int32_t first, int32_t second);
  // The loader screen: the counter back to 0.
  static void Reset();
  // Stops a running start request; its completion is never called.
  static void CancelPending();
  static bool HasPendingRequest();

  // Parameters, in their fixed order; profile values only with a loaded profile.
  static void BuildCommonParams(JsonMessage& message);
  static void AddDeviceParams(JsonMessage& message);
  static void AddProfileTag(JsonMessage& message);
  static void AddProfileValues(JsonMessage& message);
  static JsonMessage MessageFromDictionary(const Pairs* pairs);

  // The senders. A post to an address never configured fails through its completion (logged).
  static void SendStartRequest(const std::string& identity, PostCompletion callback,
                               const Pairs& extra);
  static void SendJournalEvent(const std::string& text, PostCompletion callback,
                               const std::string& kind);
  static void SendPurchaseEvent(const PurchaseRecord& record, PostCompletion callback);
  static void SendSyncCheck(bool choice, StatusCallback callback, int timeout_ms, int unused);
  static void SendSyncRequest(const std::string& text,
                              const std::map<std::string, JsonAttachment>& files,
                              StatusCallback callback);
  static void SendProfileEvent(PostCompletion callback);
  static void SendRulesEvent(const std::string& address, PostCompletion callback);
  static void SendRulesEvent2(const std::string& address, PostCompletion callback,
                              const std::string& value);
  static void SendSessionEvent(const std::string& address, PostCompletion callback);

  // The web read: offline it answers at once with no bytes, kOfflineError and the address.
  static void Submit(const std::string& address, GetCompletion completion, Progress progress,
                     int timeout_ms);

  // The request routines, not started.
  static engine::Routine GetRequest(std::string address, GetCompletion completion,
                                    Progress progress, int timeout_ms);
  static engine::Routine PostRequest(std::string address, engine::WWWForm form,
                                     PostCompletion completion, std::any state);
  static engine::Routine PostRequestWeb(std::string address, engine::WWWForm form,
                                        PostCompletion completion, std::any state);
  static engine::Routine QueryNumber(std::function<void(const std::string&)> onError,
                                     std::function<void(int64_t)> onValue);

  // The backup replies: true only for a post that succeeded with the service's success status.
  static void HandleStatusReply(bool success, const std::string& text,
                                const StatusCallback& callback);

  // The platform identity text the forms carry: the signed-in platform player's key, else empty.
  static std::string IdentityText();

  static void ResetForTests();
};

}  // namespace riposte
