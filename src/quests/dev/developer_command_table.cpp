/*
 * Keeps the developer commands in one list shared by all callers, in a static built on first use.
 * Register fills it, Has and Names read it, and Run looks a command up and turns its outcome into
 * a reply.
 */
#include "quests/dev/developer_command_table.h"

#include <exception>
#include <utility>

#include "device/build_config.h"
#include "quests/dev/developer_names.h"

namespace riposte {
namespace {

struct Entry {
  std::string name;
  DeveloperCommandTable::Handler handler;
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

// Replacing in place keeps names unique, which lets the loop in Run go on without a break.
void DeveloperCommandTable::Register(const std::string& name, Handler handler) {
  for (Entry& entry : Entries()) {
    if (entry.name == name) {
      entry.handler = std::move(handler);
      return;
    }
  }
  Entries().push_back({name, std::move(handler)});
}

bool DeveloperCommandTable::Has(std::string_view name) {
  for (const Entry& entry : Entries()) {
    if (entry.name == name) return true;
  }
  return false;
}

std::vector<std::string> DeveloperCommandTable::Names() {
  std::vector<std::string> names;
  for (const Entry& entry : Entries()) names.push_back(entry.name);
  return names;
}

std::optional<std::string> DeveloperCommandTable::Run(std::string_view name,
                                                      const std::vector<std::string>& args) {
  // A copy: a command may register another while it runs.
  Handler handler;
  for (const Entry& entry : Entries()) {
    if (entry.name == name) handler = entry.handler;
  }
  // Tested before debug mode, so an unknown name gives no reply in either mode. An entry with an
  // empty handler also ends here, though Has finds it.
  if (!handler) return std::nullopt;
  if (!BuildConfig::IsDebugMode()) return std::string(developer_names::kNotDebugMode);
  try {
    return handler(args);
  } catch (const std::exception& e) {
    return std::string(developer_names::kFailedPrefix) + e.what();
  }
}

void DeveloperCommandTable::ResetForTests() { Entries().clear(); }

}  // namespace riposte
