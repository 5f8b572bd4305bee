// Fuzz entry of the map node readers: any node element read as a plain, a sequential and a raid
// node (settings, entry costs, every fight built, states walked, fights unloaded and taken back)
// never crashes or hangs.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

#include <pugixml.hpp>

#include "profile/game_data.h"
#include "profile/map_node.h"
#include "profile/raid_node.h"
#include "profile/sequential_map_node.h"

namespace riposte::testing {

namespace {

template <class T>
void Walk(pugi::xml_node element) {
  auto node = std::make_shared<T>(element.attribute("type").value(), element.attribute("id").value(), "", "", "", 0, 0,
                                  0.0f, 0.0f, "", "", "", "", "", "");
  node->SetGroup(nullptr, "g");
  node->SetElement(element);
  if constexpr (std::is_same_v<T, RaidNode>) {
    node->LoadSettings(element);
    (void)RaidNode::CanPayCosts(node->GetFight(0).get());
  }
  node->OnLoaded();
  (void)node->FindFightById(element.child(map_node_names::kFightElement).attribute("id").value());
  (void)node->GetState();
  (void)node->FindFirstOpenFight();
  node->ResetPreviousFightResult();
  node->OpenAllFights();
  node->UnloadFights();
  (void)node->GetFights();
  node->UnloadFights();
}

}  // namespace

int FuzzMapNodes(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  MapNodeHost::Install(nullptr);
  for (pugi::xml_node element : document.document_element().children()) {
    if (element.type() != pugi::node_element) continue;
    Walk<MapNode>(element);
    Walk<SequentialMapNode>(element);
    Walk<RaidNode>(element);
  }
  // Fights left registered by the default host go with it.
  MapNodeHost::Install(nullptr);
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_MAP_NODES
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return riposte::testing::FuzzMapNodes(data, size);
}
#endif
