/*
 * Builds the service's JSON messages and sends them as coroutines on the AnalyticsContext. A Send
 * method collects its own fields, often adds the common ones, and hands the message to Post or,
 * for the start request and the backup upload, starts the request itself. Addresses and reply
 * texts live in one shared Values object, which the setters fill and the senders read at the
 * moment of sending, so an address has to be set before the message that needs it. The start
 * request is special: it is tracked as pending, and a new one replaces the old.
 */
#include "services/analytics.h"

#include <exception>
#include <memory>

#include "core/features/platform_identity.h"
#include "device/build_config.h"
#include "foundation/json/json.h"
#include "foundation/log.h"
#include "net/network.h"
#include "platform/engine/screen.h"
#include "platform/engine/system_info.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/purchase_record_store.h"
#include "services/internal/analytics_context.h"

namespace riposte {

namespace {

// Keys and marker pairs of the service's messages.
constexpr std::string_view kDataVersionKey = "dataVersion";
constexpr std::string_view kAppVersionKey = "appVersion";
constexpr std::string_view kPlatformKey = "platform";
constexpr std::string_view kPlatformValueKey = "platformValue";
constexpr std::string_view kOsKey = "os";
constexpr std::string_view kBuildKey = "build";
constexpr std::string_view kReleaseBuild = "release";
constexpr std::string_view kDevelopBuild = "develop";
constexpr std::string_view kDeviceKey = "device";
constexpr std::string_view kDeviceTagKey = "deviceTag";
constexpr std::string_view kUserIdKey = "uid";
constexpr std::string_view kModelKey = "model";
constexpr std::string_view kProcessorsKey = "cpus";
constexpr std::string_view kMemoryKey = "memory";
constexpr std::string_view kScreenWidthKey = "width";
constexpr std::string_view kScreenHeightKey = "height";
constexpr std::string_view kProfileTagKey = "tag";
constexpr std::string_view kGemsKey = "gems";
constexpr std::string_view kLevelKey = "level";
constexpr std::string_view kExperienceKey = "xp";
constexpr std::string_view kCoinsKey = "coins";
constexpr std::string_view kProgressTitleKey = "title";
constexpr std::string_view kIdentityKey = "identity";
constexpr std::string_view kKindKey = "kind";
constexpr std::string_view kTextKey = "text";
constexpr std::string_view kProductKey = "product";
constexpr std::string_view kReceiptKey = "receipt";
constexpr std::string_view kReceiptOpen = "<receipt>";
constexpr std::string_view kReceiptClose = "</receipt>";
constexpr std::string_view kCountKey = "count";
constexpr std::string_view kAnalyticsGemsBeforeKey = "gemsBefore";
constexpr std::string_view kAnalyticsCoinsBeforeKey = "coinsBefore";
constexpr std::string_view kAnalyticsGemsGrantedKey = "gemsGranted";
constexpr std::string_view kAnalyticsCoinsGrantedKey = "coinsGranted";
constexpr std::string_view kChoiceKey = "mode";
constexpr std::string_view kChoiceFirst = "restore";
constexpr std::string_view kChoiceSecond = "check";
constexpr std::string_view kProfileIdKey = "profile";
constexpr std::string_view kValueKey = "value";

// A fixed key and value that mark what a message is.
struct Marker {
  std::string_view key;
  std::string_view value;
};
constexpr Marker kStartMarker{"action", "start"};
// Uses another key than the action markers, so a start message can carry both "action": "start"
// and "values": "profile".
constexpr Marker kProfileMarker{"values", "profile"};
constexpr Marker kPurchaseMarker{"action", "purchase"};
constexpr Marker kSyncCheckMarker{"action", "syncCheck"};
constexpr Marker kSyncRequestMarker{"action", "syncUpload"};
constexpr Marker kProfileEventMarker{"action", "profile"};
constexpr Marker kRulesMarker{"action", "rewards"};
constexpr Marker kRulesAckMarker{"action", "rewardsSeen"};

// The one store behind the setters and Current, created at first use.
Analytics::Values& MutableValues() {
  static Analytics::Values values;
  return values;
}

void SetMarker(JsonMessage& message, const Marker& marker) {
  message.Set(marker.key, marker.value);
}

// May be null while no profile is loaded, so the callers test it before use.
const std::shared_ptr<PlayerProfile>& LoadedProfile() {
  return GameData::Profile();
}

// Empty when the game data has no user id.
std::string UserId() {
  return GameData::Instance().GetUserId().value_or(std::string());
}


// The level as text, "0" without a profile, so the sync messages always carry the field.
// AddProfileValues instead leaves the level out in that case.
std::string LevelText() {
  const auto& profile = LoadedProfile();
  return profile ? engine::FormatInt(profile->GetProtectedInt()) : std::string("0");
}

std::string ProfileId() {
  const auto& profile = LoadedProfile();
  return profile ? profile->GetId() : std::string();
}

// Creates the context when there is none yet. A routine started this way is not tracked as
// pending, so CancelPending is not aimed at it.
void Start(engine::Routine routine) {
  AnalyticsContext::Instance()->StartCoroutine(std::move(routine));
}

// `logged` writes the whole message to the log before sending. A timeout above 0 is passed on to
// the request; 0 takes the overload without one. `state` travels with the request and comes back
// to the callback.
void Post(const std::string& address, JsonMessage& message, Analytics::PostCompletion callback,
          std::any state, bool logged, int timeout_ms = 0) {
  if (logged) Log::Info("Analytics: " + message.ToString());
  if (timeout_ms > 0) {
    Start(HttpRequests::Post(address, message.Serialize(), std::move(callback), std::move(state), timeout_ms));
    return;
  }
  Start(Analytics::PostRequest(address, message.Serialize(), std::move(callback), std::move(state)));
}

}  // namespace

// A reference to the live store: later setter calls show through it.
const Analytics::Values& Analytics::Current() {
  return MutableValues();
}

void Analytics::SetMainAddress(std::string address) {
  MutableValues().mainAddress = std::move(address);
}
void Analytics::SetSecondAddress(std::string address) {
  MutableValues().secondAddress = std::move(address);
}
void Analytics::SetBackupUploadAddress(std::string address) {
  MutableValues().backupUploadAddress = std::move(address);
}
void Analytics::SetBackupCheckAddress(std::string address) {
  MutableValues().backupCheckAddress = std::move(address);
}
void Analytics::SetBackupCheckDelay(float seconds) {
  MutableValues().backupCheckDelay = seconds;
}
void Analytics::SetStatusCheckAddress(std::string address) {
  MutableValues().statusCheckAddress = std::move(address);
}
void Analytics::SetReplyTextA(std::string text) {
  MutableValues().replyTextA = std::move(text);
}
void Analytics::SetReplyTextB(std::string text) {
  MutableValues().replyTextB = std::move(text);
}
void Analytics::set_Counter(int32_t value) {
  MutableValues().counter = value;
}

// The first salt holds: a second call returns before it reaches SetSecret, so messages cannot
// change their secret midway.
void Analytics::Init(std::string salt, int32_t, int32_t) {
  if (MutableValues().signingInitialised) return;
  MutableValues().signingInitialised = true;
  JsonMessage::SetSecret(std::move(salt));
}

// Clears the counter alone; addresses, reply texts and the signing flag stay.
void Analytics::Reset() {
  MutableValues().counter = 0;
}

// Asks for an existing context, so that cancelling does not create one just to find nothing to
// stop.
void Analytics::CancelPending() {
  const engine::Ref<AnalyticsContext> context = AnalyticsContext::Existing();
  if (context) context->StopPending();
}

bool Analytics::HasPendingRequest() {
  const engine::Ref<AnalyticsContext> context = AnalyticsContext::Existing();
  return context && context->HasPending();
}

// Needs no profile: the fields that depend on a player are left out when there is none.
void Analytics::BuildCommonParams(JsonMessage& message) {
  const DeviceRecord& device = BuildConfig::Device();
  message.Set(kDataVersionKey, device.FirstVersion.ToText(false));
  message.Set(kAppVersionKey, device.SecondVersion.ToText(true));
  message.Set(kPlatformKey, BuildConfig::PlatformText());
  // Sent only once a profile is loaded, unlike the platform's name above.
  if (LoadedProfile()) message.Set(kPlatformValueKey, BuildConfig::PlatformValue());
  message.Set(kOsKey, engine::SystemInfo::operatingSystem());
  message.Set(kBuildKey, BuildConfig::IsReleaseBuild() ? kReleaseBuild : kDevelopBuild);
  // The id of the build's device record comes first; the system's identifier stands in when that
  // is empty.
  message.Set(kDeviceKey,
              device.UniqueId.empty() ? engine::SystemInfo::deviceUniqueIdentifier() : device.UniqueId);
  message.Set(kDeviceTagKey, BuildConfig::PlatformFormText());
  const std::string userId = UserId();
  // An unknown user is left out here, while the rules messages send the key even with an empty id.
  if (!userId.empty()) message.Set(kUserIdKey, userId);
}

void Analytics::AddDeviceParams(JsonMessage& message) {
  message.Set(kModelKey, engine::SystemInfo::deviceModel());
  message.Set(kProcessorsKey, engine::FormatInt(engine::SystemInfo::processorCount()));
  // The size comes in megabytes and goes out in bytes. The cast must come before the
  // multiplication: 2048 MB is 2147483648 bytes, one more than a 32-bit int holds.
  message.Set(kMemoryKey, static_cast<int64_t>(engine::SystemInfo::systemMemorySize()) * 1024 * 1024);
  message.Set(kScreenWidthKey, engine::Screen::width());
  message.Set(kScreenHeightKey, engine::Screen::height());
}

void Analytics::AddProfileTag(JsonMessage& message) {
  if (const auto& profile = LoadedProfile()) message.Set(kProfileTagKey, profile->GetFightTag());
}

// Adds nothing without a profile, not even the marker, so the marker's presence tells that the
// values are there.
void Analytics::AddProfileValues(JsonMessage& message) {
  const auto& profile = LoadedProfile();
  if (!profile) return;
  message.Set(kGemsKey, profile->GetProtectedLong());
  message.Set(kLevelKey, profile->GetProtectedInt());
  message.Set(kExperienceKey, profile->GetExperience());
  message.Set(kCoinsKey, profile->GetProtectedLongB());
  SetMarker(message, kProfileMarker);
  // The progress title: the profile works it out from its records when it has none kept.
  message.Set(kProgressTitleKey, profile->GetProgressName());
}

// A null pointer gives an empty message, as an empty list does.
JsonMessage Analytics::MessageFromDictionary(const Pairs* pairs) {
  JsonMessage message;
  if (pairs) {
    for (const auto& [key, value] : *pairs) message.Set(key, value);
  }
  return message;
}

// Gathers the fullest message: the caller's extra pairs, the identity, then the common, device and
// profile fields. It does not go through Post because its routine has to be tracked as pending.
void Analytics::SendStartRequest(const std::string& identity, PostCompletion callback,
                                 const Pairs& extra) {
  JsonMessage message;
  for (const auto& [key, value] : extra) message.Set(key, value);
  SetMarker(message, kStartMarker);
  message.Set(kIdentityKey, identity);
  BuildCommonParams(message);
  AddDeviceParams(message);
  AddProfileTag(message);
  AddProfileValues(message);
  Log::Info("Analytics: " + message.ToString());
  // Stops an earlier start request first, so that two are not in flight and a late reply to the
  // old one does not clear the new one's pending mark.
  CancelPending();
  const engine::Ref<AnalyticsContext> context = AnalyticsContext::Instance();
  auto done = [callback = std::move(callback)](bool success, const std::string& text,
                                               const std::any& state) {
    // The mark is cleared before the callback runs, so the callback already sees no pending
    // request and may send a new one without its mark being wiped afterwards. Existing is used
    // because the context may be gone by the time the reply comes.
    if (const auto c = AnalyticsContext::Existing()) c->ClearPending();
    if (callback) callback(success, text, state);
  };
  context->StartPending(
      PostRequest(Current().mainAddress, message.Serialize(), std::move(done), std::any()));
}

// Carries a kind and a text instead of an action marker, and is sent without being logged.
void Analytics::SendJournalEvent(const std::string& text, PostCompletion callback,
                                 const std::string& kind) {
  JsonMessage message;
  message.Set(kKindKey, kind);
  message.Set(kTextKey, text);
  BuildCommonParams(message);
  Post(Current().mainAddress, message, std::move(callback), std::any(), false);
}

// The record itself goes along as the request's state, so the callback can tell which purchase the
// reply belongs to.
void Analytics::SendPurchaseEvent(const PurchaseRecord& record, PostCompletion callback) {
  JsonMessage message;
  SetMarker(message, kPurchaseMarker);
  message.Set(kProductKey, record.text1);
  // The receipt is wrapped in its opening and closing tags: a text3 of "abc" is sent as
  // "<receipt>abc</receipt>".
  message.Set(kReceiptKey, std::string(kReceiptOpen) + record.text3 + std::string(kReceiptClose));
  message.Set(kCountKey, 1);
  // The snapshot holds the level and balances kept with the purchase, which may differ from the
  // profile's by now. One that does not parse costs only these fields; the purchase is still sent.
  if (!record.payload.empty()) {
    if (const auto snapshot = PurchaseSnapshot::Parse(record.payload)) {
      message.Set(kLevelKey, snapshot->level);
      message.Set(kAnalyticsGemsBeforeKey, snapshot->gemsBefore);
      message.Set(kAnalyticsCoinsBeforeKey, snapshot->coinsBefore);
      message.Set(kAnalyticsGemsGrantedKey, snapshot->gemsGranted);
      message.Set(kAnalyticsCoinsGrantedKey, snapshot->coinsGranted);
    } else {
      Log::Warning("Analytics: the purchase's snapshot does not read; sent without it");
    }
  }
  BuildCommonParams(message);
  Post(Current().mainAddress, message, std::move(callback), std::any(record), true);
}

// True sends the mode "restore", false sends "check". The reply goes through HandleStatusReply, so
// the callback's success covers the reply's content as well as the transfer.
void Analytics::SendSyncCheck(bool choice, StatusCallback callback, int, int) {
  JsonMessage message;
  SetMarker(message, kSyncCheckMarker);
  message.Set(kChoiceKey, choice ? kChoiceFirst : kChoiceSecond);
  message.Set(kProfileIdKey, ProfileId());
  message.Set(kIdentityKey, IdentityText());
  message.Set(kLevelKey, LevelText());
  BuildCommonParams(message);
  auto done = [callback = std::move(callback)](bool success, const std::string& text, const std::any&) {
    HandleStatusReply(success, text, callback);
  };
  Post(Current().backupCheckAddress, message, std::move(done), std::any(), true);
}

// Sends the text and the named attachments to the upload address. It starts PostRequestWeb itself,
// since Post has no path to it, and so writes its own log line.
void Analytics::SendSyncRequest(const std::string& text,
                                const std::map<std::string, JsonAttachment>& files,
                                StatusCallback callback) {
  JsonMessage message;
  SetMarker(message, kSyncRequestMarker);
  message.Set(kTextKey, text);
  message.Set(kProfileIdKey, ProfileId());
  message.Set(kIdentityKey, IdentityText());
  message.Set(kLevelKey, LevelText());
  for (const auto& [name, attachment] : files) message.AddFile(name, attachment);
  BuildCommonParams(message);
  Log::Info("Analytics: " + message.ToString());
  auto done = [callback = std::move(callback)](bool success, const std::string& reply, const std::any&) {
    HandleStatusReply(success, reply, callback);
  };
  Start(PostRequestWeb(Current().backupUploadAddress, message.Serialize(), std::move(done), std::any()));
}

// Holds the marker alone: no user, device or profile fields are added.
void Analytics::SendProfileEvent(PostCompletion callback) {
  JsonMessage message;
  SetMarker(message, kProfileEventMarker);
  Post(Current().mainAddress, message, std::move(callback), std::any(), false);
}

// Goes to an address the caller gives, not one of the stored ones, and limits the wait to
// kAnsweredWithinMs.
void Analytics::SendRulesEvent(const std::string& address, PostCompletion callback) {
  JsonMessage message;
  SetMarker(message, kRulesMarker);
  message.Set(kUserIdKey, UserId());
  Post(address, message, std::move(callback), std::any(), false, kAnsweredWithinMs);
}

// The acknowledging counterpart of SendRulesEvent: it carries the value to confirm under another
// action, with the same time limit.
void Analytics::SendRulesEvent2(const std::string& address, PostCompletion callback,
                                const std::string& value) {
  JsonMessage message;
  message.Set(kValueKey, value);
  SetMarker(message, kRulesAckMarker);
  message.Set(kUserIdKey, UserId());
  Post(address, message, std::move(callback), std::any(), false, kAnsweredWithinMs);
}

// No field is set, so the address alone tells the receiver what is asked.
void Analytics::SendSessionEvent(const std::string& address, PostCompletion callback) {
  JsonMessage message;
  Post(address, message, std::move(callback), std::any(), false, kAnsweredWithinMs);
}

void Analytics::Submit(const std::string& address, GetCompletion completion, Progress progress,
                       int timeout_ms) {
  // Offline, the completion is called at once, before Submit returns, with an empty result, the
  // offline error and the address. Callers must be ready for that; the progress callback is not
  // called.
  if (!Network::CheckOnline()) {
    if (completion) completion({}, std::string(kOfflineError), address);
    return;
  }
  Start(GetRequest(address, std::move(completion), std::move(progress), timeout_ms));
}

// This and the three methods below only make the routine; nothing is sent until the caller starts
// it as a coroutine.
engine::Routine Analytics::GetRequest(std::string address, GetCompletion completion,
                                      Progress progress, int timeout_ms) {
  return HttpRequests::Get(std::move(address), std::move(completion), std::move(progress), timeout_ms);
}

engine::Routine Analytics::PostRequest(std::string address, engine::WWWForm form,
                                       PostCompletion completion, std::any state) {
  return HttpRequests::Post(std::move(address), std::move(form), std::move(completion), std::move(state));
}

engine::Routine Analytics::PostRequestWeb(std::string address, engine::WWWForm form,
                                          PostCompletion completion, std::any state) {
  return HttpRequests::WebPost(std::move(address), std::move(form), std::move(completion),
                               std::move(state));
}

engine::Routine Analytics::QueryNumber(std::function<void(const std::string&)> onError,
                                       std::function<void(int64_t)> onValue) {
  // The address is read when the routine is made, so a later SetStatusCheckAddress does not affect
  // it.
  return HttpRequests::QueryNumber(Current().statusCheckAddress, std::move(onError), std::move(onValue));
}

// A transfer can succeed and still carry a refusal, so both have to hold: success with a text that
// is not an OK reply is reported as false. The callback gets the text either way, so it can look
// into the reason.
void Analytics::HandleStatusReply(bool success, const std::string& text,
                                  const StatusCallback& callback) {
  const bool succeeded = success && ServiceStatusReply::IsOk(text);
  Log::Info(std::string("Analytics: status reply ") + (succeeded ? "succeeded" : "failed"));
  if (callback) callback(succeeded, text);
}

// Gives an empty text both when the platform has no identity and when reading it throws, so a sync
// message still goes out without one.
std::string Analytics::IdentityText() {
  try {
    return PlatformIdentity::IsSupported() ? PlatformIdentity::GetPlayerKey() : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

// Also clears the signing flag, so the next Init sets its salt again; until then JsonMessage keeps
// the secret it was given.
void Analytics::ResetForTests() {
  MutableValues() = Values();
}

}  // namespace riposte
