#include "net/callbacks.h"

#include <fmt/format.h>

namespace riposte {

std::string Callbacks::DescribeNone() {
  return "No listeners (callback is null)";
}

std::string Callbacks::Describe(const std::vector<const void*>& owners) {
  std::string out = fmt::format("Callback with {} listener(s): ", owners.size());
  for (std::size_t i = 0; i < owners.size(); ++i) {
    if (i) out += ", ";
    out += owners[i] ? fmt::format("{}", owners[i]) : std::string("static");
  }
  return out;
}

}  // namespace riposte
