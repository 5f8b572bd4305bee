/*
 * Turns cache text into a JSON tree and hands out the records array and the last record inside it.
 * CurrentRecordOf goes through RecordsOf, and both repair the tree as they go: a node they make is
 * attached before it is returned, and whatever stood there in another shape is dropped.
 */
#include <exception>
#include <string>

#include "foundation/json/json.h"
#include "foundation/log.h"
#include "services/event_recorder.h"

namespace riposte {

JsonNode::Ptr EventRecorder::ParseCache(std::string_view text) {
  JsonNode::Ptr events;
  if (text.size() <= kMaxCacheBytes) {
    try {
      events = Json::Parse(text);
    } catch (const std::exception& e) {
      Log::Warning(std::string("Event recorder: the cache does not parse: ") + e.what());
    }
  } else {
    Log::Warning("Event recorder: the cache is too long");
  }
  // Covers text that is too long, does not parse or holds no value. A parsed array or number
  // passes through and is replaced later by RecordsOf.
  return events ? events : JsonObject::New();
}

JsonNode::Ptr EventRecorder::RecordsOf(JsonNode::Ptr& root) {
  // A cache of another shape holds no records: it starts again.
  if (!root || !root->IsObject()) {
    Log::Warning("Event recorder: the cache holds no object; it starts empty");
    root = JsonObject::New();
  }
  JsonNode::Ptr records = root->Get(kRecordsKey);
  if (!records || !records->IsArray()) {
    records = JsonArray::New();
    root->Set(kRecordsKey, records);
  }
  return records;
}

JsonNode::Ptr EventRecorder::CurrentRecordOf(JsonNode::Ptr& root) {
  const JsonNode::Ptr records = RecordsOf(root);
  if (records->Count() > 0) {
    // With three records the index is 2. A last entry of another shape is replaced in its own
    // slot, so the count and the older records stay.
    const int last = records->Count() - 1;
    JsonNode::Ptr record = records->GetAt(last);
    if (!record || !record->IsObject()) {
      record = JsonObject::New();
      records->SetAt(last, record);
    }
    return record;
  }
  JsonNode::Ptr record = JsonObject::New();
  records->Add(record);
  return record;
}

}  // namespace riposte
