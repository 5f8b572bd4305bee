// The game's log facade for the fuzz targets: the readers log what they refuse, and the fuzz
// runs would only drown in it, so these levels write nothing and need no engine behind them.
#include "foundation/log.h"

namespace riposte {

void Log::Info(std::string_view) {}
void Log::Warning(std::string_view) {}
void Log::Error(std::string_view) {}
void Log::Exception(const std::exception&) {}
void Log::Exception(std::exception_ptr) {}

}  // namespace riposte
