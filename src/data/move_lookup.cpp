/*
 * Moves are found by name through an installed finder, or else through a table filled by AddMove.
 * The reset list belongs to the table alone; a finder adds nothing to it.
 */
#include "data/move_lookup.h"

#include <map>

#include <fmt/format.h>

#include "foundation/log.h"

namespace riposte {
namespace {

struct MoveTable {
  std::map<std::string, std::shared_ptr<MoveAiTarget>, std::less<>> by_name;
  std::vector<std::shared_ptr<MoveAiTarget>> reset_list;
  MoveLookup::Finder finder;
};

MoveTable& Table() {
  static MoveTable table;
  return table;
}

}  // namespace

// Compares stored names down the tree and does not ask AnswersTo, so an alias accepted there does
// not match here.
bool MoveAiTarget::MatchesName(const MoveAiTarget& move, std::string_view name) {
  if (move.name() == name) return true;
  for (const auto& child : move.children) {
    if (child && MatchesName(*child, name)) return true;
  }
  return false;
}

std::shared_ptr<MoveAiTarget> MoveLookup::FindMove(std::string_view name, bool strict) {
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

void MoveLookup::SetFinder(Finder finder) { Table().finder = std::move(finder); }

std::shared_ptr<MoveAiTarget> MoveLookup::FindMoveByName(std::string_view name) {
  // The finder answers alone: when it returns null, the table is not tried. Setting an empty
  // finder brings the table back into use.
  if (Table().finder) return Table().finder(name);
  auto& by_name = Table().by_name;
  auto it = by_name.find(name);
  return it == by_name.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<MoveAiTarget>>& MoveLookup::GetResetList() {
  return Table().reset_list;
}

void MoveLookup::AddMove(std::shared_ptr<MoveAiTarget> move) {
  Table().by_name[move->name()] = move;
  Table().reset_list.push_back(std::move(move));
}

// The installed finder stays.
void MoveLookup::Clear() {
  Table().by_name.clear();
  Table().reset_list.clear();
}

}  // namespace riposte
