#include "foundation/log.h"

#include "platform/engine/debug.h"

namespace riposte {

void Log::Info(std::string_view message) {
  engine::Debug::Log(message);
}
void Log::Warning(std::string_view message) {
  engine::Debug::LogWarning(message);
}
void Log::Error(std::string_view message) {
  engine::Debug::LogError(message);
}

}  // namespace riposte
