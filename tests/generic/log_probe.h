#pragma once
// Counts the game log's errors and warnings, whether the facade writes to the engine log or to
// the standard log stream.
#include <iostream>
#include <sstream>
#include <string>

#include "platform/engine/debug.h"

namespace riposte::testing {

class LogProbe {
 public:
  LogProbe() : old_(std::clog.rdbuf(stream_.rdbuf())) {}
  ~LogProbe() { std::clog.rdbuf(old_); }
  LogProbe(const LogProbe&) = delete;
  LogProbe& operator=(const LogProbe&) = delete;

  int Errors() const {
    return Count("Error: ") + static_cast<int>(engine_.Count(engine::LogType::Error));
  }
  int Warnings() const {
    return Count("Warning: ") + static_cast<int>(engine_.Count(engine::LogType::Warning));
  }
  // Every text written, both ways.
  std::string Text() const {
    std::string all = stream_.str();
    for (const auto& e : engine_.entries()) all += e.message + "\n";
    return all;
  }

 private:
  int Count(const std::string& prefix) const {
    std::istringstream lines(stream_.str());
    int n = 0;
    for (std::string line; std::getline(lines, line);) n += line.rfind(prefix, 0) == 0;
    return n;
  }

  std::ostringstream stream_;
  std::streambuf* old_;
  engine::LogCapture engine_;
};

}  // namespace riposte::testing
