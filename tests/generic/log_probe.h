#pragma once
// Counts the game log's errors and warnings (the facade writes to the engine log).
#include <string>

#include "platform/engine/debug.h"

namespace riposte::testing {

class LogProbe {
 public:
  int Errors() const { return static_cast<int>(capture_.Count(engine::LogType::Error)); }
  int Warnings() const { return static_cast<int>(capture_.Count(engine::LogType::Warning)); }
  // Every message, one a line.
  std::string Text() const {
    std::string all;
    for (const auto& e : capture_.entries()) all += e.message + "\n";
    return all;
  }

 private:
  engine::LogCapture capture_;
};

}  // namespace riposte::testing
