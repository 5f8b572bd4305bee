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
  return events ? events : JsonObject::New();
}

}  // namespace riposte
