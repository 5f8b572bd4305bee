// Fuzz entry of the readers of the scripted records: the first byte picks the reader, the rest
// is its input. 0: JSON text read through JsonUtils (every reader on every node); 1: one
// document whose every element's children are read as fight conditions, tested against a
// fighter state; 2: every element read as a criterion, answered; 3: every rolled amount, rolled.
// 4: every element read as a fight modifier (zones ticked, grants and filters asked); 5: every
// element read as vibration presets and health bar settings; 6: every element read as
// service-setting entries. Whatever the input, nothing throws out of a reader, amounts stay at
// or above 0 and the settings keep one entry per id.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "content/config/fight_modifier_factory.h"
#include "content/config/modifier_kinds.h"
#include "content/internal/criteria.h"
#include "content/fight/tracked_entries.h"
#include "content/fight/behaviour_nodes.h"
#include "content/rules/reward_names.h"
#include "content/rules/rolled_amount.h"
#include "content/moves/fighter_state.h"
#include "data/health_bar_config.h"
#include "data/service_settings.h"
#include "data/vibration_presets.h"
#include "foundation/json/json.h"
#include "foundation/json/json_utils.h"
#include "foundation/random/random_utils.h"

namespace riposte::testing {

namespace {

void ReadAll(const JsonNode::Ptr& node, int depth) {
  if (!node || depth > 64) return;
  (void)JsonUtils::GetInt(node, 0);
  (void)JsonUtils::GetLong(node, 0);
  (void)JsonUtils::GetUInt(node, 0);
  (void)JsonUtils::GetFloat(node, 0.0f);
  (void)JsonUtils::GetBool(node, false);
  (void)JsonUtils::GetString(node, "");
  (void)JsonUtils::GetChild(node, "");
  if (node->IsObject()) {
    for (const std::string& key : node->Keys()) ReadAll(JsonUtils::GetChild(node, key), depth + 1);
  } else if (node->IsArray()) {
    for (const auto& child : node->Children()) ReadAll(child, depth + 1);
  }
}

void ReadJson(std::string_view text) {
  JsonNode::Ptr root;
  try {
    root = Json::Parse(text);
  } catch (const std::exception&) {
    return;  // the parser's own failure; the readers never see it
  }
  ReadAll(root, 0);
}

void Conditions(pugi::xml_node element) {
  MoveComponent::List nodes;
  MoveComponent::ReadChildren(nodes, element);
  const NamedEntryList entries = {std::make_shared<ListedName>(ListedName{"a"}), nullptr};
  FighterState state;
  state.firstEntries = &entries;
  state.sideA = 1;
  state.sideB = -1;
  for (const auto& node : nodes) {
    (void)node->Evaluate(state);
    node->BindPoints(nullptr, false, nullptr, false, nullptr);
    (void)node->Evaluate(state);
    node->ResetPoints();
  }
}

void Criteria(pugi::xml_node element) {
  if (auto criterion = Criterion::Create(element)) (void)Criterion::AllHold({criterion}, nullptr);
}

void Amount(pugi::xml_node element) {
  if (std::string_view(element.name()) != reward_names::RolledAmountElement) return;
  RolledAmount amount(element);
  for (int i = 0; i < 4; ++i) {
    if (amount.Roll() < 0) std::abort();
  }
  if (amount.GetMinimum() < 0) std::abort();
}

// Every element of the document, depth first, up to a bound.
template <class Read>
void EachElement(pugi::xml_node root, Read read) {
  int budget = 2000;
  std::vector<pugi::xml_node> stack{root};
  while (!stack.empty() && budget-- > 0) {
    const pugi::xml_node node = stack.back();
    stack.pop_back();
    if (node.type() != pugi::node_element) continue;
    read(node);
    for (pugi::xml_node child = node.last_child(); child; child = child.previous_sibling()) stack.push_back(child);
  }
}

void Modifier(pugi::xml_node element) {
  FightModifierPtr made = FightModifierFactory::Create(element);
  if (!made) return;
  (void)made->Clone();
  if (auto* values = dynamic_cast<TrackedEntryValues*>(made.get())) {
    (void)values->GrantedEffect();
    for (int i = 0; i < 3; ++i) values->TickZone();
  }
  if (auto* filter = dynamic_cast<MoveFilterModifier*>(made.get())) (void)filter->Matches(nullptr);
}

}  // namespace

int FuzzScriptRecords(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 64 * 1024) return 0;
  const int reader = data[0] % 7;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (reader == 0) {
    ReadJson(text);
    return 0;
  }
  pugi::xml_document doc;
  if (!doc.load_buffer(text.data(), text.size())) return 0;
  const pugi::xml_node root = doc.document_element();
  RandomUtils::SetSeed(7);
  if (reader == 1) EachElement(root, Conditions);
  if (reader == 2) EachElement(root, Criteria);
  if (reader == 3) EachElement(root, Amount);
  if (reader == 4) EachElement(root, Modifier);
  if (reader == 5) {
    EachElement(root, [](pugi::xml_node e) {
      VibrationPresets::Load(e);
      HealthBarConfig::Load(e);
    });
  }
  if (reader == 6) {
    EachElement(root, [](pugi::xml_node e) { ServiceSettings::Instance().Load(e); });
    const auto& entries = ServiceSettings::Instance().Entries();
    if (entries.size() > ServiceSettings::kMaxEntries) std::abort();
    for (size_t i = 0; i < entries.size(); ++i) {
      for (size_t j = i + 1; j < entries.size() && j < i + 64; ++j) {
        if (entries[i].Id == entries[j].Id) std::abort();  // one entry per id
      }
    }
    ServiceSettings::Instance().Clear();
  }
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_SCRIPT_RECORDS
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return riposte::testing::FuzzScriptRecords(data, size);
}
#endif
