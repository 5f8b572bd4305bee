#pragma once
// A required element of a configuration document is missing: the loader stops at that point,
// what it read before stays, and the error goes to the loader's caller.
#include <stdexcept>
#include <string>

#include <pugixml.hpp>

namespace riposte {

class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The first child element of that name; throws ConfigError naming both when there is none
// (also for a missing parent).
pugi::xml_node RequireChild(pugi::xml_node parent, const char* name);

}  // namespace riposte
