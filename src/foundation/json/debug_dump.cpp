/*
 * Turns a type's mangled name into its readable form, falling back to the raw name when demangling
 * fails, and passes finished dumps to the log.
 */
#include "foundation/json/debug_dump.h"

#include <cxxabi.h>

#include <cstdlib>

#include "foundation/log.h"

namespace riposte {

std::string DebugDump::TypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // On failure there is nothing to free, so the raw name can be returned directly.
  if (status != 0 || !demangled) return type.name();
  std::string name(demangled);
  // The demangler allocates its result with malloc, so it is freed here, once the string holds its
  // own copy.
  std::free(demangled);
  return name;
}

void DebugDump::WriteLog(const std::string& text) {
  Log::Info(text);
}

}  // namespace riposte
