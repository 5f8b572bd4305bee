// The collection screen's configuration sections (the master document a download may replace):
// the look section and the moves section. Any document is read; numbers that do not read keep
// their defaults, and the moves, their codes and effects stay within their limits.
#include <cstddef>
#include <cstdint>

#include <pugixml.hpp>

#include "fight/loadout/move_list.h"
#include "ui/collection_ui_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  const pugi::xml_node root = document.document_element();
  riposte::CollectionUiSettings::ResetForTests();
  riposte::CollectionUiSettings::Load(root.child("collectionUi") ? root.child("collectionUi") : root);
  if (riposte::CollectionUiSettings::PulseSteps() > riposte::CollectionUiSettings::kMaxPulseSteps) __builtin_trap();
  (void)riposte::CollectionUiLook::IconSize();
  riposte::MoveList& moves = riposte::MoveList::Instance();
  moves.Load(root.child("collectionMoves") ? root.child("collectionMoves") : root);
  for (int kind : {riposte::MoveList::kShownKind, riposte::MoveList::kUnlockKind}) {
    const auto listed = moves.OfKind(kind);
    if (listed.size() > riposte::MoveList::kMaxMoves) __builtin_trap();
    for (const riposte::LoadoutMove& move : listed) {
      if (!move.definition) __builtin_trap();
      if (move.definition->effects.size() > riposte::MoveList::kMaxEffects) __builtin_trap();
      if (const auto& input = move.definition->input) {
        if (input->firstCodes.size() > riposte::MoveList::kMaxCodes) __builtin_trap();
        if (input->secondCodes.size() > riposte::MoveList::kMaxCodes) __builtin_trap();
      }
    }
  }
  return 0;
}
