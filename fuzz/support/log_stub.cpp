// The game's log for targets that do not link the engine layer: lines are dropped.
#include "foundation/log.h"

namespace riposte {

void Log::Info(std::string_view) {}
void Log::Warning(std::string_view) {}
void Log::Error(std::string_view) {}
void Log::Exception(const std::exception&) {}
void Log::Exception(std::exception_ptr) {}

}  // namespace riposte
