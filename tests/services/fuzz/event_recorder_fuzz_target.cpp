// The event recorder's cache text (a file any tool may have written): every text gives a node,
// and any node gives the records array and a current record in it, which write and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/event_recorder.h"

namespace riposte::testing {

int FuzzEventRecorderCache(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const JsonNode::Ptr events = EventRecorder::ParseCache(text);
  if (!events) std::abort();
  if (text.size() > EventRecorder::kMaxCacheBytes && !events->IsObject()) std::abort();
  JsonNode::Ptr root = events;
  const JsonNode::Ptr record = EventRecorder::CurrentRecordOf(root);
  if (!root || !root->IsObject() || !record || !record->IsObject()) std::abort();
  const JsonNode::Ptr records = root->Get(EventRecorder::kRecordsKey);
  if (!records || !records->IsArray() || records->Count() < 1) std::abort();
  if (records->GetAt(records->Count() - 1) != record) std::abort();
  if (EventRecorder::CurrentRecordOf(root) != record) std::abort();
  const JsonNode::Ptr again = EventRecorder::ParseCache(root->ToString());
  if (!again->IsObject()) std::abort();
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_EVENT_RECORDER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return riposte::testing::FuzzEventRecorderCache(data, size);
}
#endif
