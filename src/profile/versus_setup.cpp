#include "profile/versus_setup.h"

#include <memory>
#include <string>
#include <utility>

#include "content/rules/stat_table.h"
#include "foundation/log.h"
#include "profile/definition_names.h"
#include "profile/game_data.h"
#include "profile/versus_records.h"

namespace riposte {
namespace {

// A fighter of its own for the set-up: the definition's record is shared by every set-up that
// names it, so the copy takes its own stat table, as a parsed opponent does.
LoadoutPtr OwnCopy(const FighterLoadout& definition, std::string_view id) {
  LoadoutPtr copy = definition.Clone();
  copy->baseStats = definition.baseStats ? std::make_shared<StatTable>(*definition.baseStats)
                                         : std::make_shared<StatTable>();
  copy->tags = definition.tags;
  copy->auxText = std::string(id);
  return copy;
}

// The versus element of the shipped first definitions document, kept for the process: the
// set-ups made from it may keep nodes of it.
pugi::xml_node ShippedVersusElement() {
  static pugi::xml_document kept;
  if (kept.document_element()) return kept.document_element();
  pugi::xml_document read;
  if (!GameData::LoadDefinitionsDocument(definition_names::kDefinitionsA, read)) return {};
  const pugi::xml_node element = read.child(definition_names::kRoot).child(versus_names::kElement);
  if (!element) return {};
  return kept.append_copy(element);
}

}  // namespace

FightSetupPtr VersusSetup::Make(GameData& data, std::string_view firstFighter, std::string_view secondFighter) {
  return MakeFrom(data, ShippedVersusElement(), firstFighter, secondFighter);
}

FightSetupPtr VersusSetup::MakeFrom(GameData& data, pugi::xml_node versusElement, std::string_view firstFighter,
                                    std::string_view secondFighter) {
  const pugi::xml_node element = versusElement.child(versus_names::kSetup);
  if (!element) {
    Log::Error("Versus: the definitions have no versus set-up");
    return nullptr;
  }
  const DefinitionHolderPtr first = data.FindDefinition(firstFighter);
  const DefinitionHolderPtr second = data.FindDefinition(secondFighter);
  for (const auto& [holder, id] : {std::pair{first, firstFighter}, std::pair{second, secondFighter}}) {
    if (!holder || !holder->Record) {
      Log::ErrorFormat("Versus: no fighter definition {0}", std::string(id));
      return nullptr;
    }
  }
  auto setup = std::make_shared<FightSetup>();
  data.ReadFightSetup(*setup, element, versus_names::kFightKind, "", "", nullptr);
  // The sides are the chosen fighters only, whatever the element lists.
  setup->opponents.clear();
  setup->playerList = {OwnCopy(*first->Record, firstFighter)};
  setup->AddOpponent(OwnCopy(*second->Record, secondFighter));
  return setup;
}

}  // namespace riposte
