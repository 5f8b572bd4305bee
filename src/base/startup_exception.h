#pragma once
// The start-up pipeline's own failure: one that reaches the loader screen's pipeline stops the
// start-up with a fatal error. Lower layers (the data cipher) raise it; core handles it.
#include <stdexcept>
#include <string>

namespace riposte {

class StartupException : public std::runtime_error {
 public:
  explicit StartupException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace riposte
