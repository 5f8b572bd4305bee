#pragma once
// The runtime's process environment as the game reads it.
#include <string>
#include <vector>

#include "platform/engine/engine_settings.h"

namespace engine {

class Environment {
 public:
  // The program path first, then the arguments (the runner fills them in).
  static const std::vector<std::string>& GetCommandLineArgs() {
    return EngineSettings::Current().command_line_args;
  }
};

}  // namespace engine
