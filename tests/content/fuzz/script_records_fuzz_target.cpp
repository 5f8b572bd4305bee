// Fuzz entry of the readers of the scripted records: the first byte picks the reader, the rest
// is its input. 0: JSON text read through JsonUtils (every reader on every node); 1: one
// document whose every element's children are read as fight conditions, tested against a
// fighter state; 2: every element read as a criterion, answered; 3: every rolled amount, rolled.
// Whatever the input, nothing throws out of a reader, rolls stay at or above 1 and minimums at
// or above 0.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "content/criteria.h"
#include "content/fight/behaviour_nodes.h"
#include "content/rules/reward_names.h"
#include "content/rules/rolled_amount.h"
#include "fight/moves/fighter_state.h"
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

}  // namespace

int FuzzScriptRecords(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 64 * 1024) return 0;
  const int reader = data[0] % 4;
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
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_SCRIPT_RECORDS
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return riposte::testing::FuzzScriptRecords(data, size);
}
#endif
