/*
 * Turns the start reply's text into checked values without changing any client state. Read bounds
 * and parses the text, Body decides whether the reply counts, and MemberText with the number
 * readers takes out single members. Numbers go through text, so a JSON number and a string holding
 * the same digits are read the same way. ReadRemoteSettings works on an already parsed reply and
 * makes the same status and body checks itself.
 */
#include "services/start_reply_handler.h"

#include <cstdint>
#include <exception>

#include "foundation/json/json.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "services/internal/start_reply_values.h"

namespace riposte {
namespace start_reply {

// Gives a string, number or bool member as text; a missing member, a null, a list or an object
// gives none. The const_cast is there to call Get on a const node.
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
  // The range is checked while the value is still 64 bits wide: 2147483648 reads as an int64 but
  // is refused here instead of wrapping to a negative number.
  if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(*value);
}

// Text that is no number gives an empty optional, which compares unequal to 1, so "true" is not
// one.
bool IsOne(const std::string& text) { return ReadInt64(text) == 1; }

void LogSkipped(std::string_view key, const std::string& text) {
  Log::Warning("Start reply: " + std::string(key) + " '" + text.substr(0, 80) + "' does not read; skipped");
}

// Null unless the root is an object, its status is exactly the ok text and its body is an object.
// Callers use null as the sign that nothing in the reply may be applied.
JsonNode::Ptr Body(const JsonNode::Ptr& root) {
  if (!root || !root->IsObject()) return nullptr;
  const JsonNode::Ptr status = root->Get(StartReplyHandler::kStatusKey);
  if (!status || !status->IsString() || status->Value() != StartReplyHandler::kOkText) return nullptr;
  JsonNode::Ptr body = root->Get(StartReplyHandler::kBodyKey);
  return body && body->IsObject() ? body : nullptr;
}

}  // namespace start_reply

using namespace start_reply;

std::optional<std::pair<int64_t, int64_t>> StartReplyHandler::ReadWindow(const JsonNode& body) {
  const auto first = MemberText(body, kWindowFirstKey);
  if (!first) return std::nullopt;
  const auto start = ReadInt64(*first);
  if (!start) {
    LogSkipped(kWindowFirstKey, *first);
    return std::nullopt;
  }
  // A missing second number leaves the end at 0, so a first number of 100 alone gives (100, 0). A
  // second number that is present but unreadable discards the whole window.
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
  // Checked before parsing, so an oversized text costs no parse; exactly 1048576 bytes still pass.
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
  // Still a record, not none: the parsed reply is kept for the caller, with valid left unset.
  if (!body) return record;
  record.valid = true;
  // The flags are stored as "off", and only the exact text "on" clears them. A missing key becomes
  // an empty text and so counts as off.
  record.firstSwitchOff = MemberText(*body, kFirstSwitchKey).value_or(std::string()) != kFirstSwitchOn;
  record.secondSwitchOff = MemberText(*body, kSecondSwitchKey).value_or(std::string()) != kSecondSwitchOn;
  record.window = ReadWindow(*body);
  return record;
}

std::optional<StartReplyHandler::RemoteValues> StartReplyHandler::ReadRemoteSettings(const JsonNode& reply) {
  JsonNode& root = const_cast<JsonNode&>(reply);
  if (!root.IsObject()) return std::nullopt;
  const JsonNode::Ptr status = root.Get(kStatusKey);
  if (!status || !status->IsString() || status->Value() != kOkText) return std::nullopt;
  const JsonNode::Ptr body = root.Get(kBodyKey);
  if (!body || !body->IsObject()) return std::nullopt;
  const JsonNode::Ptr section = body->Get(kRemoteKey);
  if (!section || !section->IsObject()) return std::nullopt;
  RemoteValues values;
  // Reads one number of the section; an unreadable one is logged and stays none without affecting
  // the others.
  const auto number = [&](std::string_view key) -> std::optional<int64_t> {
    const auto text = start_reply::MemberText(*section, key);
    if (!text) return std::nullopt;
    const auto value = start_reply::ReadInt64(*text);
    if (!value) Log::Warning("Start reply: the remote settings' " + std::string(key) + " is no number; skipped");
    return value;
  };
  values.firstTime = number(kRemoteFirstKey);
  values.secondTime = number(kRemoteSecondKey);
  // Unlike the numbers, any readable text counts here: other than "1" or "true" it gives false,
  // and only a missing or non-scalar member gives none.
  if (const auto on = start_reply::MemberText(*section, kRemoteEnabledKey)) values.enabled = *on == "1" || *on == "true";
  if (const JsonNode::Ptr entries = section->Get(kRemoteEntriesKey); entries && entries->IsArray()) {
    // Created before the loop, so an empty list gives an empty vector, which stays distinct from
    // no list at all.
    values.entries.emplace();
    for (int i = 0; i < entries->Count(); ++i) {
      const JsonNode::Ptr entry = entries->GetAt(i);
      if (!entry || !entry->IsString()) continue;
      // Entries that are not strings were passed over above and do not count. An overlong string
      // ends the reading: with lengths 10, 300 and 20 only the first is kept. The warning for too
      // many comes at the 65th string.
      if (values.entries->size() >= kMaxRemoteEntries || entry->Value().size() > kMaxRemoteEntryBytes) {
        Log::Warning("Start reply: the remote settings' entries pass their bound; the rest are skipped");
        break;
      }
      values.entries->push_back(entry->Value());
    }
  }
  return values;
}

}  // namespace riposte
