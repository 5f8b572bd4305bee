/*
 * Holds a user's store purchases as two lists and converts them between memory and XML. Load and
 * Write go through helper pairs, one pair for each list, because the two lists store kinds and
 * flags differently. LoadLegacy fills the same lists from a JSON text held in one attribute, by
 * way of LoadJson. Both Load and LoadJson empty the lists first, so reading replaces records and
 * never merges them. OnlineValues keeps one text in an element of its own and shares no state with
 * the lists.
 */
#include "profile/purchase_record_store.h"

#include "data/xml_ext.h"
#include "data/xml_utils.h"
#include "foundation/crypto/base64.h"
#include "foundation/json/json.h"
#include "foundation/log.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"

namespace riposte {
namespace {

constexpr const char* kPendingList = "pending";
constexpr const char* kFinishedList = "finished";
constexpr const char* kRecord = "p";
constexpr const char* kText1 = "t1";
constexpr const char* kText2 = "t2";
constexpr const char* kText3 = "t3";
constexpr const char* kKindZero = "k0";
constexpr const char* kData = "d";
constexpr const char* kFlag3 = "f3";
constexpr const char* kExtra = "x";
constexpr const char* kKindTwo = "k2";
constexpr const char* kFlag2 = "f2";
constexpr const char* kPayload = "pl";
constexpr const char* kAwaiting = "w";
// The kind-0 attribute's two texts; a marker holds the first.
constexpr const char* kYes = "y";
constexpr const char* kNo = "n";

constexpr const char* kJsonText1 = "productId";
constexpr const char* kJsonText2 = "receipt";
constexpr const char* kJsonText3 = "transactionId";
constexpr const char* kJsonData = "data";
constexpr const char* kJsonExtra = "extra";
constexpr const char* kJsonValue = "value";
constexpr const char* kJsonStatus1 = "s1";
constexpr const char* kJsonStatus2 = "s2";
constexpr const char* kJsonStatus3 = "s3";
constexpr const char* kJsonBool = "restored";

// A missing attribute reads as an empty text in pugixml, so it counts as no. That lets the
// finished list leave out flags that are false.
bool IsYes(pugi::xml_node element, const char* name) {
  return std::string_view(element.attribute(name).value()) == kYes;
}

void Put(pugi::xml_node element, const char* name, const std::string& text) {
  XmlExt::GetOrAddAttribute(element, name).set_value(text.c_str());
}

// Reads the part both lists share. Kind, extra and the flags keep their defaults here, and the
// caller sets those its list stores.
PurchaseRecord TextsFrom(pugi::xml_node element) {
  PurchaseRecord record;
  record.text2 = XmlUtils::GetString(element.attribute(kText2));
  record.text1 = XmlUtils::GetString(element.attribute(kText1));
  record.text3 = XmlUtils::GetString(element.attribute(kText3));
  // An empty data text and no data text are different states, so hasData follows from the
  // attribute being there, not from its value.
  if (pugi::xml_attribute data = element.attribute(kData)) {
    record.hasData = true;
    record.data = data.value();
  }
  return record;
}

// The pending form tells only kind 0 from the rest: k0="y" gives kind 0 with its extra text,
// anything else gives kind 1. Flag1, flag2, awaiting and the payload are not stored for this list
// and keep their defaults.
PurchaseRecord PendingFromXml(pugi::xml_node element) {
  PurchaseRecord record = TextsFrom(element);
  if (IsYes(element, kKindZero)) {
    record.kind = 0;
    record.extra = XmlUtils::GetString(element.attribute(kExtra));
  } else {
    record.kind = 1;
  }
  record.flag3 = IsYes(element, kFlag3);
  return record;
}

PurchaseRecord FinishedFromXml(pugi::xml_node element) {
  PurchaseRecord record = TextsFrom(element);
  if (IsYes(element, kKindZero)) {
    record.kind = 0;
    record.extra = XmlUtils::GetString(element.attribute(kExtra));
    // Flag1 has no attribute of its own; in a finished record read from XML it follows from kind
    // 0.
    record.flag1 = true;
  } else {
    // The k2 marker counts by being there, whatever its text. With k0="n" a record is kind 2 when
    // k2 is present and kind 1 when it is not.
    record.kind = element.attribute(kKindTwo) ? 2 : 1;
  }
  record.flag3 = IsYes(element, kFlag3);
  record.flag2 = IsYes(element, kFlag2);
  record.awaiting = IsYes(element, kAwaiting);
  if (pugi::xml_attribute payload = element.attribute(kPayload)) {
    // A payload that does not decode costs only itself: the error is logged and the record keeps
    // its other fields.
    try {
      const std::vector<std::uint8_t> bytes = Base64::Decode(payload.value());
      record.payload.assign(bytes.begin(), bytes.end());
    } catch (const std::exception& e) {
      Log::Exception(e);
      record.payload.clear();
    }
  }
  return record;
}

void WriteTexts(pugi::xml_node element, const PurchaseRecord& record) {
  Put(element, kText2, record.text2);
  Put(element, kText1, record.text1);
  Put(element, kText3, record.text3);
  Put(element, kKindZero, record.kind == 0 ? kYes : kNo);
  if (record.hasData) Put(element, kData, record.data);
}

void WritePending(pugi::xml_node element, const PurchaseRecord& record) {
  WriteTexts(element, record);
  // Written as y or n, while the finished list writes only a true flag3. IsYes reads both forms
  // the same way.
  Put(element, kFlag3, record.flag3 ? kYes : kNo);
  if (record.kind == 0) Put(element, kExtra, record.extra);
}

void WriteFinished(pugi::xml_node element, const PurchaseRecord& record) {
  WriteTexts(element, record);
  if (record.flag3) Put(element, kFlag3, kYes);
  if (record.kind == 0) {
    Put(element, kExtra, record.extra);
  } else if (record.kind == 2) {
    Put(element, kKindTwo, kYes);
  }
  if (record.flag2) Put(element, kFlag2, kYes);
  if (record.awaiting) Put(element, kAwaiting, kYes);
  // Once flag2 is set the payload is left out, so such a record reads back with an empty one.
  // Base64 is needed because Put passes a C string, which would end at the first zero byte, and
  // XML cannot hold every byte value.
  if (!record.flag2 && !record.payload.empty()) {
    const std::vector<std::uint8_t> bytes(record.payload.begin(), record.payload.end());
    Put(element, kPayload, Base64::Encode(bytes));
  }
}

std::string TextAt(const JsonNode::Ptr& item, const char* key) {
  return JsonNode::ToStringValue(item->Get(key)).value_or(std::string());
}

}  // namespace

void PurchaseRecordStore::Save(bool now) {
  if (const auto& profile = GameData::Profile()) profile->RequestSave(now);
}

bool PurchaseRecordStore::LoadLegacy(pugi::xml_node owner) {
  pugi::xml_attribute attribute = owner.attribute(kLegacyAttribute);
  if (!attribute) return false;
  // LoadJson reports no result, so a text it drops is removed from the element as well and the
  // answer is still true.
  LoadJson(attribute.value());
  // Read once: the attribute is never written again.
  owner.remove_attribute(attribute);
  return true;
}

void PurchaseRecordStore::LoadJson(const std::string& text) {
  pending_.clear();
  finished_.clear();
  if (text.size() > kMaxJsonBytes) {
    Log::Error("The stored purchase list is too large and was dropped");
    return;
  }
  JsonNode::Ptr root;
  try {
    root = Json::Parse(text);
  } catch (const std::exception& e) {
    Log::Exception(e);
    return;
  }
  if (JsonNode::IsNullLike(root)) return;
  if (root->Kind() != JsonNodeKind::Array) {
    Log::Error("The stored purchase list is not a list and was dropped");
    return;
  }
  const std::vector<JsonNode::Ptr> items = root->Children();
  for (const JsonNode::Ptr& item : items) {
    // The cap here is on both lists together: with 4000 pending and 96 finished records the next
    // item ends the loop. Load caps each list by itself.
    if (pending_.size() + finished_.size() >= kMaxRecords) {
      Log::Error("The stored purchase list holds too many records; the rest were dropped");
      break;
    }
    if (JsonNode::IsNullLike(item) || item->Kind() != JsonNodeKind::Object) continue;
    PurchaseRecord record;
    record.text1 = TextAt(item, kJsonText1);
    record.text2 = TextAt(item, kJsonText2);
    record.text3 = TextAt(item, kJsonText3);
    const JsonNode::Ptr data = item->Get(kJsonData);
    if (!JsonNode::IsNullLike(data) && data->Kind() == JsonNodeKind::Object) {
      if (auto value = JsonNode::ToStringValue(data->Get(kJsonValue))) {
        record.hasData = true;
        record.data = *value;
      }
    }
    const JsonNode::Ptr extra = item->Get(kJsonExtra);
    std::string extraText;
    if (!JsonNode::IsNullLike(extra) && extra->Kind() == JsonNodeKind::Object) extraText = TextAt(extra, kJsonValue);
    const std::int32_t s1 = JsonNode::ToInt(item->Get(kJsonStatus1));
    const std::int32_t s2 = JsonNode::ToInt(item->Get(kJsonStatus2));
    const std::int32_t s3 = JsonNode::ToInt(item->Get(kJsonStatus3));
    const bool flag = JsonNode::ToBool(item->Get(kJsonBool));
    // Only zero or non-zero matters. For s1, s2, s3 of 0, 0, 5 the record is pending with kind 1;
    // 0, 2, 0 gives pending with kind 0 and the extra text; 1, 0, 0 is finished, as kind 2 if the
    // flag is true, else kind 1. All zeros also end up finished.
    if (s1 == 0 && (s2 != 0 || s3 != 0)) {
      record.kind = s2 != 0 ? 0 : 1;
      if (record.kind == 0) record.extra = extraText;
      pending_.push_back(std::move(record));
    } else {
      if (s2 != 0) {
        record.kind = 0;
        record.extra = extraText;
        record.flag1 = true;
        record.flag2 = true;
      } else {
        record.kind = flag ? 2 : 1;
      }
      finished_.push_back(std::move(record));
    }
  }
}

void PurchaseRecordStore::Load(pugi::xml_node element) {
  pending_.clear();
  finished_.clear();
  for (pugi::xml_node child : element.child(kPendingList).children(kRecord)) {
    if (pending_.size() >= kMaxRecords) break;
    pending_.push_back(PendingFromXml(child));
  }
  for (pugi::xml_node child : element.child(kFinishedList).children(kRecord)) {
    if (finished_.size() >= kMaxRecords) break;
    finished_.push_back(FinishedFromXml(child));
  }
}

// Empties the element first, so writing twice does not double the records. An empty list gets no
// element, which Load reads back as empty.
void PurchaseRecordStore::Write(pugi::xml_node element) const {
  while (element.first_child()) element.remove_child(element.first_child());
  if (!pending_.empty()) {
    pugi::xml_node list = element.append_child(kPendingList);
    for (const PurchaseRecord& record : pending_) WritePending(list.append_child(kRecord), record);
  }
  if (!finished_.empty()) {
    pugi::xml_node list = element.append_child(kFinishedList);
    for (const PurchaseRecord& record : finished_) WriteFinished(list.append_child(kRecord), record);
  }
}

// --- OnlineValues ---

void OnlineValues::Load(pugi::xml_node user) {
  pugi::xml_node child = user.child(kElement);
  // Without the element the text already held stays; it is not cleared.
  if (child) text_ = XmlUtils::GetString(child.attribute(kValueAttribute));
}

void OnlineValues::CopyFrom(const OnlineValues* other) {
  if (!other) return;
  text_ = other->text_;
  if (const auto& profile = GameData::Profile()) profile->RequestSave(true);
}

void OnlineValues::Write(pugi::xml_node user) const {
  pugi::xml_node child = user.child(kElement);
  if (!child) child = user.append_child(kElement);
  while (child.first_attribute()) child.remove_attribute(child.first_attribute());
  while (child.first_child()) child.remove_child(child.first_child());
  child.append_attribute(kValueAttribute).set_value(text_.c_str());
}

}  // namespace riposte
