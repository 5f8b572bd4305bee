/*
 * Reads the configuration's moves section into shared, immutable move entries and into lists of
 * moves tagged with a kind. Load fills the entries first and then ties each list entry to its
 * definition by id. Lookups scan in stored order, and list entries hold shared pointers, so a
 * copied LoadoutMove keeps its definition alive after the entries are replaced.
 */
#include "fight/loadout/move_list.h"

#include <algorithm>
#include <string_view>

#include "foundation/log.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

namespace mn = move_list_names;

// Codes separated by spaces or commas; a part that does not read is left out.
std::vector<int32_t> ReadCodes(std::string_view text) {
  // For "3, 5 x 7" the parts are "3", an empty one between comma and space, "5", "x" and "7",
  // which gives 3, 5, 7. The limit counts codes that were read, not parts.
  std::vector<int32_t> codes;
  std::size_t at = 0;
  while (at < text.size() && codes.size() < MoveList::kMaxCodes) {
    const std::size_t end = text.find_first_of(" ,", at);
    const std::string_view part = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    int32_t code = 0;
    if (!part.empty() && engine::TryParseInt32(part, engine::NumberStyles::Integer, code)) codes.push_back(code);
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return codes;
}

int32_t ReadInt(pugi::xml_node node, const char* name, int32_t fallback) {
  int32_t value = fallback;
  // Returns the fallback explicitly, so it does not matter what a failed parse leaves in value.
  if (!engine::TryParseInt32(node.attribute(name).as_string(), engine::NumberStyles::Integer, value)) return fallback;
  return value;
}

}  // namespace

MoveList& MoveList::Instance() {
  static MoveList list;
  return list;
}

// Replaces the entries but not the lists, whose moves go on pointing at the old definitions until
// SetLists, Load or Clear.
void MoveList::Set(std::vector<MoveEntry> entries) {
  entries_.clear();
  for (MoveEntry& entry : entries) entries_.push_back(std::make_shared<const MoveEntry>(std::move(entry)));
}

// The pointer is not owning: after Set, Load or Clear it may dangle. Use DefinitionOf to hold on
// to an entry.
const MoveEntry* MoveList::FindById(const std::string& id) const { return DefinitionOf(id).get(); }

// With duplicate ids the first entry wins and later ones cannot be reached by id.
std::shared_ptr<const MoveEntry> MoveList::DefinitionOf(const std::string& id) const {
  if (id.empty()) return nullptr;
  for (const auto& entry : entries_) {
    if (entry->id == id) return entry;
  }
  return nullptr;
}

// Keeps the stored order; the order field of the moves is not used for sorting here.
std::vector<LoadoutMove> MoveList::OfKind(int32_t kind) const {
  std::vector<LoadoutMove> moves;
  for (const auto& [listKind, move] : lists_) {
    if (listKind == kind) moves.push_back(move);
  }
  return moves;
}

bool MoveList::InList(int32_t kind, const std::string& id) const {
  return !id.empty() && std::any_of(lists_.begin(), lists_.end(), [&](const auto& entry) {
    return entry.first == kind && entry.second.id == id;
  });
}

// Builds the new moves in a local vector and swaps them in through Set once all are read. Anything
// dropped for a missing id, an unknown move or a limit only raises a flag, so a bad section logs
// one line instead of one per entry.
void MoveList::Load(pugi::xml_node section) {
  std::vector<MoveEntry> moves;
  bool skipped = false;
  for (pugi::xml_node node : section.children(mn::kMove)) {
    const std::string id = node.attribute(mn::kId).as_string();
    if (id.empty() || moves.size() >= kMaxMoves) {
      skipped = true;
      continue;
    }
    MoveEntry move;
    move.id = id;
    move.moveName = node.attribute(mn::kFightMove).as_string();
    move.preview = node.attribute(mn::kPreview).as_bool(false);
    if (pugi::xml_node input = node.child(mn::kInput)) {
      auto data = std::make_shared<MoveInputData>();
      data->firstCodes = ReadCodes(input.attribute(mn::kFirst).as_string());
      data->secondCodes = ReadCodes(input.attribute(mn::kSecond).as_string());
      move.input = std::move(data);
    }
    for (pugi::xml_node effect : node.children(mn::kEffect)) {
      // Tested before the value is parsed, so any effect element after the sixteenth kept one
      // counts as skipped. An effect whose value does not read is dropped without raising the
      // flag.
      if (move.effects.size() >= kMaxEffects) {
        skipped = true;
        break;
      }
      float value = 0.0f;
      if (!engine::TryParseFloat(effect.attribute(mn::kValue).as_string(), engine::NumberStyles::Float, value)) continue;
      move.effects.push_back({ReadInt(effect, mn::kKind, 0), value});
    }
    moves.push_back(std::move(move));
  }
  // Must come before the lists are read, because DefinitionOf searches the entries stored here.
  Set(std::move(moves));
  lists_.clear();
  for (pugi::xml_node list : section.children(mn::kList)) {
    const int32_t kind = ReadInt(list, mn::kKind, 0);
    for (pugi::xml_node node : list.children(mn::kEntry)) {
      LoadoutMove move;
      move.id = node.attribute(mn::kId).as_string();
      move.definition = DefinitionOf(move.id);
      // The limit covers the entries of all lists together, not each list by itself.
      if (!move.definition || lists_.size() >= kMaxMoves) {
        skipped = true;
        continue;
      }
      move.imageName = node.attribute(mn::kImage).as_string();
      move.titleAlias = node.attribute(mn::kTitle).as_string();
      move.descriptionAlias = node.attribute(mn::kDescription).as_string();
      move.order = ReadInt(node, mn::kOrder, 0);
      lists_.emplace_back(kind, std::move(move));
    }
  }
  if (skipped) Log::Error("Moves: entries without a move or past the limits were left out");
}

}  // namespace riposte
