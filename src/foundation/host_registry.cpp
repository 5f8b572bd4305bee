/*
 * Keeps one process-wide list of hosts, filled by the RegisteredHost constructor, and answers
 * sorted name queries and a full reset from it.
 */
#include "foundation/host_registry.h"

#include <algorithm>

namespace riposte {

RegisteredHost::RegisteredHost(std::string name, std::function<void()> reset)
    : name_(std::move(name)), reset_(std::move(reset)) {
  HostRegistry::Slots().push_back(this);
}

std::vector<RegisteredHost*>& HostRegistry::Slots() {
  // The hosts live as long as the program (function statics of their files): never removed.
  static std::vector<RegisteredHost*> slots;
  return slots;
}

std::vector<std::string> HostRegistry::Names() {
  std::vector<std::string> names;
  for (const RegisteredHost* slot : Slots()) names.push_back(slot->name());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> HostRegistry::Missing() {
  std::vector<std::string> names;
  for (const RegisteredHost* slot : Slots()) {
    if (!slot->installed()) names.push_back(slot->name());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void HostRegistry::ResetAll() {
  // Walks a copy, so a reset that registers another host cannot invalidate the loop.
  for (const RegisteredHost* slot : std::vector<RegisteredHost*>(Slots())) slot->Reset();
}

}  // namespace riposte
