#include "foundation/log.h"

#include <iostream>

namespace riposte {

void Log::Info(std::string_view message) {
  std::clog << message << '\n';
}
void Log::Warning(std::string_view message) {
  std::clog << "Warning: " << message << '\n';
}
void Log::Error(std::string_view message) {
  std::clog << "Error: " << message << '\n';
}

}  // namespace riposte
