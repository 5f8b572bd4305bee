#pragma once
// The game's logging facade. Least form: plain levels over the engine log's console.
// The runtime services work completes it (formats, timers, debug levels, long texts).
#include <string_view>

namespace riposte {

class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
};

}  // namespace riposte
