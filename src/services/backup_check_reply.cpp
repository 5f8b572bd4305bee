/*
 * Checks a backup service reply step by step and turns it into an outcome with its values. The
 * outcome starts as Unreadable, becomes BadStatus once a JSON object is found, and ends as
 * NoBackup or Backup when the later checks allow it.
 */
#include "services/backup_check_reply.h"

#include <cstdint>
#include <exception>
#include <optional>

#include "foundation/json/json.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

// Accepts a JSON number or a string that holds one, so 12 and "12" both read as 12; a fraction or
// other text gives nullopt.
std::optional<std::int64_t> BackupCheckReplyNumberAt(const JsonNode::Ptr& object,
                                                     std::string_view key) {
  const JsonNode::Ptr node = object->Get(key);
  if (!node || !(node->IsNumber() || node->IsString())) return std::nullopt;
  std::int64_t value = 0;
  if (!engine::TryParseInt64(node->Value(), engine::NumberStyles::Integer, value)) return std::nullopt;
  return value;
}

std::optional<std::string> TextAt(const JsonNode::Ptr& object, std::string_view key, std::size_t max) {
  const JsonNode::Ptr node = object->Get(key);
  if (!node || !node->IsString() || node->Value().size() > max) return std::nullopt;
  return std::string(node->Value());
}

bool IsWebAddress(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

}  // namespace

BackupCheckReply BackupCheckReply::Read(std::string_view text) {
  BackupCheckReply reply;
  if (text.size() > kMaxReplyBytes) return reply;
  JsonNode::Ptr root;
  try {
    root = Json::Parse(text);
  } catch (const std::exception&) {
    return reply;
  }
  if (!root || !root->IsObject()) return reply;
  reply.outcome = Outcome::BadStatus;
  const JsonNode::Ptr status = root->Get(kStatusKey);
  if (!status || !status->IsString() || status->Value() != kSuccessText) return reply;
  const JsonNode::Ptr data = root->Get(kObjectKey);
  if (!data || !data->IsObject()) return reply;
  const JsonNode::Ptr exists = data->Get(kExistsKey);
  // Tested before the other values are read, so a reply that reports no backup need not carry
  // them.
  if (!exists || !exists->GetBool()) {
    reply.outcome = Outcome::NoBackup;
    return reply;
  }
  const auto version = TextAt(data, kVersionKey, kMaxVersionBytes);
  const auto digest = TextAt(data, kDigestKey, kMaxDigestBytes);
  const auto url = TextAt(data, kUrlKey, kMaxUrlBytes);
  const auto level = BackupCheckReplyNumberAt(data, kLevelKey);
  const auto time = BackupCheckReplyNumberAt(data, kTimeKey);
  // The values stay in locals until this check and the next have passed, so a rejected reply keeps
  // its default fields.
  if (!version || !digest || !url || !level || !time || !IsWebAddress(*url)) return reply;
  // The parse allows 64 bits: 2147483648 gets this far but would not fit the cast below.
  if (*level < INT32_MIN || *level > INT32_MAX) return reply;
  reply.outcome = Outcome::Backup;
  reply.version = *version;
  reply.level = static_cast<std::int32_t>(*level);
  reply.time = *time;
  reply.digest = *digest;
  reply.url = *url;
  return reply;
}

}  // namespace riposte
