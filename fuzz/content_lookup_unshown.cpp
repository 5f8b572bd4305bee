// The fight-data targets run without the content service: the special gauge's item look-up
// finds no service and keeps its fixed run-down.
#include "core/services/game_content.h"
#include "data/content_service.h"

namespace riposte {

std::shared_ptr<ContentService> GameContent::Service() { return nullptr; }

const ItemIndexEntry* ContentService::FindItem(std::string_view) const { return nullptr; }

}  // namespace riposte
