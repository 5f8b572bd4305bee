// The object model's seams to the log, the clock and the coroutine scheduler.
#include "platform/engine/coroutine_scheduler.h"
#include "platform/engine/debug.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace engine::detail {

void LogError(std::string_view message, const Object* context) {
  Debug::LogError(message, context);
}

void LogWarning(std::string_view message, const Object* context) {
  Debug::LogWarning(message, context);
}

void LogException(std::exception_ptr error, const Object* context) {
  Debug::LogException(std::move(error), context);
}

double ScaledTime() {
  return static_cast<double>(Time::time());
}

void StopCoroutines(Object* owner) {
  CoroutineScheduler::Main().StopAll(owner);
}

}  // namespace engine::detail
