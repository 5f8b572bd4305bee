/*
 * Turns a fighter kind name into its one-based position in kNames, 1 to 7, or logs it and gives 0.
 */
#include "content/internal/fight/kind_names.h"

#include <string>

#include "foundation/log.h"

namespace riposte {

int KindNames::Parse(std::optional<std::string_view> name) {
  if (name) {
    for (int i = 0; i < 7; ++i) {
      if (*name == kNames[i]) return i + 1;
    }
  }
  Log::Error("Unknown fighter kind '" + std::string(name.value_or("")) + "'");
  return 0;
}

}  // namespace riposte
