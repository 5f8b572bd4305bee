/*
 * Turns definition words into integer codes through three ordered maps kept behind one shared
 * pointer. Build fills a new set and only then replaces the old one, and Clear drops it. Both
 * lookups build the set first when it is absent, so a lookup after Clear brings the tables back.
 */
#include "content/fight/rule_name_tables.h"

#include <map>
#include <memory>
#include <string>

#include "content/fight/definition_names.h"
#include "foundation/log.h"

namespace riposte {
namespace {

using Table = std::map<std::string, int, std::less<>>;

struct Tables {
  Table nodes, states, kinds;
};

std::unique_ptr<Tables>& Current() {
  static std::unique_ptr<Tables> tables;
  return tables;
}

int Find(const Table& table, std::string_view name, int missing) {
  auto it = table.find(name);
  return it == table.end() ? missing : it->second;
}

}  // namespace

void RuleNameTables::Build() {
  namespace n = fight_names;
  auto tables = std::make_unique<Tables>();
  for (size_t i = 0; i < n::kNodeElements.size(); ++i) {
    // The name and code arrays run in parallel by index; emplace keeps the first code when a name
    // repeats.
    tables->nodes.emplace(std::string(n::kNodeElements[i]), n::kNodeCodes[i]);
  }
  // Codes are the index plus one, so the first word gives 1 and 0 stays free for a missing name.
  // Reordering the words changes their codes.
  for (size_t i = 0; i < n::kStateWords.size(); ++i) {
    tables->states.emplace(std::string(n::kStateWords[i]), static_cast<int>(i) + 1);
  }
  for (size_t i = 0; i < n::kAnchorKindWords.size(); ++i) {
    tables->kinds.emplace(std::string(n::kAnchorKindWords[i]), static_cast<int>(i) + 1);
  }
  Current() = std::move(tables);
}

void RuleNameTables::Clear() { Current().reset(); }

bool RuleNameTables::IsBuilt() { return Current() != nullptr; }

int RuleNameTables::Lookup(int table, std::string_view name) {
  if (table != 0 && table != 1) {
    Log::Error("Name table not known: " + std::to_string(table));
    return -1;
  }
  // Read before a load: the tables are built on demand so a stray lookup never crashes.
  if (!Current()) Build();
  return Find(table == 0 ? Current()->states : Current()->kinds, name, 0);
}

int RuleNameTables::NodeCode(std::string_view name) {
  if (!Current()) Build();
  return Find(Current()->nodes, name, 21);
}

}  // namespace riposte
