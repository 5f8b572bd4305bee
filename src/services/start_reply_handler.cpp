#include "services/start_reply_handler.h"

#include <exception>

#include "foundation/json/json.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "services/event_journal.h"

namespace riposte {
namespace {

constexpr std::size_t kLoggedReplyChars = 2000;

// The text of a member that is a text, number or bool; none when absent or a container.
std::optional<std::string> MemberText(const JsonNode& body, std::string_view key) {
  JsonNode::Ptr node = const_cast<JsonNode&>(body).Get(key);
  if (!node || !(node->IsString() || node->IsNumber() || node->IsBool())) return std::nullopt;
  return node->Value();
}

std::optional<int64_t> ReadInt64(const std::string& text) {
  int64_t value = 0;
  if (!engine::TryParseInt64(text, engine::NumberStyles::Integer, value)) return std::nullopt;
  return value;
}

std::optional<int32_t> ReadInt32(const std::string& text) {
  const auto value = ReadInt64(text);
  if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(*value);
}

// 1 is on; anything else, one that does not read included, is off.
bool IsOne(const std::string& text) { return ReadInt64(text) == 1; }

void LogSkipped(std::string_view key, const std::string& text) {
  Log::Warning("Start reply: " + std::string(key) + " '" + text.substr(0, 80) + "' does not read; skipped");
}

JsonNode::Ptr Body(const JsonNode::Ptr& root) {
  if (!root || !root->IsObject()) return nullptr;
  const JsonNode::Ptr status = root->Get(StartReplyHandler::kStatusKey);
  if (!status || !status->IsString() || status->Value() != StartReplyHandler::kOkText) return nullptr;
  JsonNode::Ptr body = root->Get(StartReplyHandler::kBodyKey);
  return body && body->IsObject() ? body : nullptr;
}

void Apply(const JsonNode& body) {
  EventJournal& journal = EventJournal::Instance();
  if (const auto archive = MemberText(body, StartReplyHandler::kArchiveKey); archive && IsOne(*archive)) {
    journal.UploadAll();
  }
  if (const auto upload = MemberText(body, StartReplyHandler::kUploadKey)) journal.SetUploadSwitch(IsOne(*upload));
  if (const auto upload = MemberText(body, StartReplyHandler::kSecondaryUploadKey)) {
    journal.SetSecondarySwitch(IsOne(*upload));
  }
  if (auto text = MemberText(body, StartReplyHandler::kReplyTextAKey)) Analytics::SetReplyTextA(std::move(*text));
  if (auto text = MemberText(body, StartReplyHandler::kReplyTextBKey)) Analytics::SetReplyTextB(std::move(*text));
  if (const auto text = MemberText(body, StartReplyHandler::kCounterKey)) {
    if (const auto counter = ReadInt32(*text)) {
      Analytics::set_Counter(*counter);
    } else {
      LogSkipped(StartReplyHandler::kCounterKey, *text);
    }
  }
  const std::shared_ptr<PlayerProfile>& profile = GameData::Profile();
  if (!profile) return;
  if (const auto text = MemberText(body, StartReplyHandler::kPurchaseTotalKey)) {
    float total = 0.0f;
    if (engine::TryParseFloat(*text, engine::NumberStyles::Float, total)) {
      profile->RaiseSpendTotal(total);
    } else {
      LogSkipped(StartReplyHandler::kPurchaseTotalKey, *text);
    }
  }
  if (const auto text = MemberText(body, StartReplyHandler::kPurchaseCountKey)) {
    if (const auto count = ReadInt32(*text)) {
      profile->RaisePurchaseCount(*count);
    } else {
      LogSkipped(StartReplyHandler::kPurchaseCountKey, *text);
    }
  }
  if (const auto text = MemberText(body, StartReplyHandler::kServerSettingKey)) {
    if (const auto setting = ReadInt32(*text)) {
      profile->SetPurchaseStat(*setting);
    } else {
      LogSkipped(StartReplyHandler::kServerSettingKey, *text);
    }
  }
}

}  // namespace

std::optional<std::pair<int64_t, int64_t>> StartReplyHandler::ReadWindow(const JsonNode& body) {
  const auto first = MemberText(body, kWindowFirstKey);
  if (!first) return std::nullopt;
  const auto start = ReadInt64(*first);
  if (!start) {
    LogSkipped(kWindowFirstKey, *first);
    return std::nullopt;
  }
  int64_t end = 0;
  if (const auto second = MemberText(body, kWindowSecondKey)) {
    const auto read = ReadInt64(*second);
    if (!read) {
      LogSkipped(kWindowSecondKey, *second);
      return std::nullopt;
    }
    end = *read;
  }
  return std::make_pair(*start, end);
}

std::optional<StartReply> StartReplyHandler::Read(std::string_view text) {
  if (text.size() > kMaxReplyBytes) {
    Log::Error("Start reply: longer than " + engine::FormatInt(static_cast<int64_t>(kMaxReplyBytes)) +
               " bytes; taken as no reply");
    return std::nullopt;
  }
  StartReply record;
  try {
    record.reply = Json::Parse(text);
  } catch (const std::exception& e) {
    record.reply = nullptr;
    Log::Error("Start reply: not JSON (" + std::string(e.what()) + "): " +
               std::string(text.substr(0, kLoggedReplyChars)));
    return std::nullopt;
  }
  // Only an object is a reply.
  if (!record.reply || !record.reply->IsObject()) {
    Log::Error("Start reply: not a JSON object: " + std::string(text.substr(0, kLoggedReplyChars)));
    return std::nullopt;
  }
  const JsonNode::Ptr body = Body(record.reply);
  if (!body) return record;
  record.valid = true;
  record.firstSwitchOff = MemberText(*body, kFirstSwitchKey).value_or(std::string()) != kFirstSwitchOn;
  record.secondSwitchOff = MemberText(*body, kSecondSwitchKey).value_or(std::string()) != kSecondSwitchOn;
  record.window = ReadWindow(*body);
  return record;
}

void StartReplyHandler::Handle(bool success, const std::string& text, const std::any& state) {
  Log::Info("Start reply:");
  Log::Info(success ? "the start request succeeded" : "the start request failed");
  Log::Info(text.substr(0, kLoggedReplyChars));
  StartReply record;
  if (success) {
    if (std::optional<StartReply> read = Read(text)) {
      record = std::move(*read);
      if (record.valid) Apply(*Body(record.reply));
    }
  }
  record.replyTextB = Analytics::Current().replyTextB;
  const Requester* requester = std::any_cast<Requester>(&state);
  if (!requester || !*requester) return;
  try {
    (*requester)(record);
  } catch (const std::exception& e) {
    Log::Error(std::string("Start reply: the requester failed: ") + e.what());
  }
}

}  // namespace riposte
