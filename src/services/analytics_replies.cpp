/*
 * Reads and writes the small JSON texts that the analytics context exchanges with a service or
 * keeps in purchase records. The two reply readers share the size bound, the status key and the
 * success text, but one throws on a bad reply while the other answers false. The snapshot's writer
 * and parser share the key constants below, so a record written by one can be read by the other.
 */
#include "services/analytics_replies.h"

#include <cstdint>
#include <exception>
#include <stdexcept>

#include "foundation/json/json.h"
#include "platform/engine/number_format.h"

namespace riposte {

namespace {

// The store's purchase summary writes these (StoreSetup::BuildSummary); saved records hold them.
constexpr std::string_view kAnalyticsRepliesLevelKey = "level";
constexpr std::string_view kGemsBeforeKey = "gems";
constexpr std::string_view kCoinsBeforeKey = "coins";
constexpr std::string_view kGemsGrantedKey = "gemValue";
constexpr std::string_view kCoinsGrantedKey = "coinValue";

// Lets a quoted number with stray blanks still be read: " 42\n" becomes "42", and a text of blanks
// only becomes empty.
std::string Trim(std::string text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && space(text.back())) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && space(text[start])) ++start;
  return text.substr(start);
}

// Accepts the number bare or quoted, so 25 and "25" both give 25; a missing key or another node
// type gives none.
std::optional<int64_t> NumberAt(const JsonNode::Ptr& object, std::string_view key) {
  const JsonNode::Ptr node = object->Get(key);
  if (!node || !(node->IsNumber() || node->IsString())) return std::nullopt;
  int64_t value = 0;
  if (!engine::TryParseInt64(Trim(node->Value()), engine::NumberStyles::Integer, value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

int64_t ServiceTimeReply::Read(std::string_view text) {
  if (text.size() > kMaxReplyBytes) throw std::runtime_error(std::string(kFailureText));
  const JsonNode::Ptr root = Json::Parse(text);
  if (!root || !root->IsObject()) throw std::runtime_error(std::string(kFailureText));
  // The status is tested before the time, so a refused reply gives the failure text even if it
  // carries a time.
  const JsonNode::Ptr status = root->Get(kStatusKey);
  if (!status || !status->IsString() || status->Value() != kSuccessText) {
    throw std::runtime_error(std::string(kFailureText));
  }
  const JsonNode::Ptr object = root->Get(kObjectKey);
  const JsonNode::Ptr time = object && object->IsObject() ? object->Get(kTimeKey) : nullptr;
  if (!time || !(time->IsString() || time->IsNumber())) {
    throw std::invalid_argument("The service's time is missing");
  }
  return engine::ParseInt64(Trim(time->Value()));
}

bool ServiceStatusReply::IsOk(std::string_view text) {
  if (text.size() > ServiceTimeReply::kMaxReplyBytes) return false;
  JsonNode::Ptr root;
  try {
    root = Json::Parse(text);
  } catch (const std::exception&) {
    return false;
  }
  // Valid JSON is not enough: an array or an object without the status key also counts as failure.
  if (!root || !root->IsObject() || !root->HasKey(ServiceTimeReply::kStatusKey)) return false;
  const JsonNode::Ptr status = root->Get(ServiceTimeReply::kStatusKey);
  return status && status->IsString() && status->Value() == ServiceTimeReply::kSuccessText;
}

// Nothing needs escaping, since the keys are fixed and the values are integers. Level 7, 100
// coins, 5 gems, 50 coins granted and no gems gives
// {"level":7,"coins":100,"gems":5,"coinValue":50,"gemValue":0}.
std::string PurchaseSnapshot::ToJson() const {
  return "{\"" + std::string(kAnalyticsRepliesLevelKey) + "\":" + engine::FormatInt(level) + ",\"" +
         std::string(kCoinsBeforeKey) + "\":" + engine::FormatInt(coinsBefore) + ",\"" +
         std::string(kGemsBeforeKey) + "\":" + engine::FormatInt(gemsBefore) + ",\"" +
         std::string(kCoinsGrantedKey) + "\":" + engine::FormatInt(coinsGranted) + ",\"" +
         std::string(kGemsGrantedKey) + "\":" + engine::FormatInt(gemsGranted) + "}";
}

std::optional<PurchaseSnapshot> PurchaseSnapshot::Parse(std::string_view text) {
  if (text.size() > kMaxTextBytes) return std::nullopt;
  JsonNode::Ptr root;
  try {
    root = Json::Parse(text);
  } catch (const JsonParseError&) {
    return std::nullopt;
  }
  if (!root || !root->IsObject()) return std::nullopt;
  const auto level = NumberAt(root, kAnalyticsRepliesLevelKey);
  const auto gemsBefore = NumberAt(root, kGemsBeforeKey);
  const auto coinsBefore = NumberAt(root, kCoinsBeforeKey);
  const auto gemsGranted = NumberAt(root, kGemsGrantedKey);
  const auto coinsGranted = NumberAt(root, kCoinsGrantedKey);
  // These test presence, not value: a stored 0 passes, a missing number rejects the whole record.
  if (!level || !gemsBefore || !coinsBefore || !gemsGranted || !coinsGranted) return std::nullopt;
  // Checked before narrowing, so 2147483648 is refused instead of turning into another level.
  if (*level < INT32_MIN || *level > INT32_MAX) return std::nullopt;
  PurchaseSnapshot snapshot;
  snapshot.level = static_cast<int32_t>(*level);
  snapshot.gemsBefore = *gemsBefore;
  snapshot.coinsBefore = *coinsBefore;
  snapshot.gemsGranted = *gemsGranted;
  snapshot.coinsGranted = *coinsGranted;
  return snapshot;
}

}  // namespace riposte
