/*
 * Builds the log text for a callback's listeners from their owner pointers, which are printed but
 * never followed.
 */
#include "net/callbacks.h"

#include <cstdint>

#include "platform/engine/number_format.h"
#include "platform/engine/text_format.h"

namespace riposte {

std::string Callbacks::DescribeNone() {
  return "No listeners (callback is null)";
}

std::string Callbacks::Describe(const std::vector<const void*>& owners) {
  std::string out = engine::Format("Callback with {0} listener(s): ", owners.size());
  for (std::size_t i = 0; i < owners.size(); ++i) {
    if (i) out += ", ";
    // A null owner stands for a static listener: owners 0x1a and null give "Callback with 2
    // listener(s): 0x1a, static".
    out += owners[i] ? "0x" + engine::FormatNumber(reinterpret_cast<std::uintptr_t>(owners[i]), "x")
                     : std::string("static");
  }
  return out;
}

}  // namespace riposte
