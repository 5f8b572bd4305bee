/*
 * A process-wide table holds the moves twice: in a map by name for lookups, and in a list in the
 * order they were added. AddMove fills both from one shared pointer, so an entry found by name is
 * the same object as the one in the list.
 */
#include "data/move_data.h"

#include <map>

#include <fmt/format.h>

#include "foundation/log.h"

namespace riposte {
namespace {

struct MoveTable {
  std::map<std::string, std::shared_ptr<MoveData>, std::less<>> by_name;
  std::vector<std::shared_ptr<MoveData>> reset_list;
};

MoveTable& Table() {
  static MoveTable table;
  return table;
}

}  // namespace

bool MoveData::MatchesName(const MoveData& move, std::string_view name) {
  if (move.name() == name) return true;
  for (const auto& child : move.children) {
    if (child && MatchesName(*child, name)) return true;
  }
  return false;
}

std::shared_ptr<MoveData> FightStatics::FindMove(std::string_view name, bool strict) {
  auto move = FindMoveByName(name);
  if (!move) {
    const std::string line = fmt::format("Move not found: '{}'", name);
    if (strict) {
      Log::Error(line);
    } else {
      Log::Info(line);
    }
  }
  return move;
}

std::shared_ptr<MoveData> FightStatics::FindMoveByName(std::string_view name) {
  auto& by_name = Table().by_name;
  auto it = by_name.find(name);
  return it == by_name.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<MoveData>>& FightStatics::GetResetList() {
  return Table().reset_list;
}

// The move must not be null. Of two moves named "a", the later one takes the map entry, but both
// stay in the reset list.
void FightStatics::AddMove(std::shared_ptr<MoveData> move) {
  Table().by_name[move->name()] = move;
  Table().reset_list.push_back(std::move(move));
}

void FightStatics::Clear() {
  Table().by_name.clear();
  Table().reset_list.clear();
}

}  // namespace riposte
