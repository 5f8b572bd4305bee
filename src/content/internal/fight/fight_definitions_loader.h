#pragma once
// Reads the fight definitions document (templates, moves with their AI data, fight handlers)
// into the collections of the fight definitions store.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

class MoveData;
class MoveGroup;
class MoveOrderEntry;
class FightHandlerDef;

class FightDefinitionsLoader {
 public:
  using Moves = std::vector<std::shared_ptr<MoveData>>;
  using Groups = std::map<std::string, std::shared_ptr<MoveGroup>, std::less<>>;
  using Orderings = std::vector<MoveOrderEntry>;
  using Handlers = std::vector<std::shared_ptr<FightHandlerDef>>;

  // The document of the fight data folder. An invalid document throws ConfigError; what was
  // added before stays.
  static void Load(Moves& moves, Groups& groups, Orderings& orderings, Handlers& handlers);
  // The same over a document in memory, which is left as it is.
  static void LoadDocument(const pugi::xml_document& document, Moves& moves, Groups& groups,
                           Orderings& orderings, Handlers& handlers);
  static void ReleaseNameMaps();
};
using DefinitionsLoader = FightDefinitionsLoader;

}  // namespace riposte
