// The scripted records on their hot paths, each beside a reference in the same run:
// RolledAmount::Roll per spread shape beside the two bare draws and the floor it starts from;
// one AI tick's tests of the name-list, value-match and side conditions beside the same
// comparisons written out by hand; JsonUtils over a 1,000-entry server list beside the node
// model's own conversions of the same members.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/fight/behaviour_nodes.h"
#include "content/fight/rule_name_tables.h"
#include "content/fight/trigger_entry.h"
#include "content/rules/rolled_amount.h"
#include "content/moves/fighter_state.h"
#include "foundation/json/json.h"
#include "foundation/json/json_utils.h"
#include "foundation/random/random_utils.h"

namespace {

using riposte::JsonNode;
using riposte::JsonUtils;

void BM_RolledAmountRoll(benchmark::State& state) {
  const float shapes[] = {0.0f, 1.0f, 0.5f};
  riposte::RolledAmount amount;
  amount.Deferred = false;
  amount.Value = 1380.0f;
  amount.Spread = 0.25f;
  // The argument indexes shapes, so it must be 0, 1 or 2; a further shape needs its own Arg in the
  // registration.
  amount.Shape = shapes[state.range(0)];
  // Seeding before the loop starts each run of this function from the same point in the sequence;
  // the reference below uses the same seed.
  riposte::RandomUtils::SetSeed(3);
  for (auto _ : state) benchmark::DoNotOptimize(amount.Roll());
}
BENCHMARK(BM_RolledAmountRoll)->Arg(0)->Arg(1)->Arg(2);

// The reference: the two draws of a roll and the floor of the base, nothing else.
void BM_RolledAmountReferenceDraws(benchmark::State& state) {
  riposte::RandomUtils::SetSeed(3);
  const double a = 1380.0;
  for (auto _ : state) {
    // Separate statements fix the order of the two draws, which the operands of a single
    // comparison would not.
    const double u1 = riposte::RandomUtils::RangeFloat(0.0f, 1.0f);
    const double u2 = riposte::RandomUtils::RangeFloat(0.0f, 1.0f);
    // Gives 1381 when the first draw is the smaller and 1380 otherwise.
    benchmark::DoNotOptimize(static_cast<int64_t>(std::floor(a) + (u1 < u2 ? 1 : 0)));
  }
}
BENCHMARK(BM_RolledAmountReferenceDraws);

// Ten of each condition, as a move list's nodes of one AI tick.
struct TickConditions {
  // Declaration order matters at destruction: state goes first, then the lists and the trigger it
  // points to, and doc last, after the nodes read from it.
  pugi::xml_document doc;
  riposte::MoveComponent::List nodes;
  std::unique_ptr<riposte::TriggerEntry> fired;
  riposte::NamedEntryList first, second;
  riposte::FighterState state;
  TickConditions() {
    riposte::RuleNameTables::Build();
    std::string xml = "<nodes>";
    // Three elements a round, 30 in all; the count attribute alternates between 0 and 1.
    for (int i = 0; i < 10; ++i) {
      xml += "<quest name='perk" + std::to_string(i) + "'/>";
      xml += "<" + riposte::TriggerEntry::NameOf(3) + "/>";
      xml += "<data><counted count='" + std::to_string(i % 2) + "'/></data>";
    }
    xml += "</nodes>";
    doc.load_string(xml.c_str());
    riposte::MoveComponent::ReadChildren(nodes, doc.first_child());
    // Lists perk0, perk2 and so on up to perk10, so of the ten quest names the five even ones are
    // present and the odd ones are not.
    for (int i = 0; i < 6; ++i) first.push_back(std::make_shared<riposte::ListedName>(riposte::ListedName{"perk" + std::to_string(i * 2)}));
    // Copies the pointers, so both lists share the same ListedName objects.
    second = first;
    pugi::xml_document f;
    // f ends with this constructor while the trigger lives on, so the trigger must not depend on
    // the node it was created from.
    f.load_string(("<" + riposte::TriggerEntry::NameOf(3) + "/>").c_str());
    fired = riposte::TriggerEntry::Create(f.first_child());
    // state points at members of this same object, so a TickConditions must stay where it was
    // built; a moved one would still point at the old lists.
    state.firstEntries = &first;
    state.secondEntries = &second;
    state.sideA = 1;
    state.facing = -1;
    state.TieLink(fired.get());
  }
};

void BM_ConditionTestsPerAiTick(benchmark::State& state) {
  TickConditions tick;
  for (auto _ : state) {
    int held = 0;
    for (const auto& node : tick.nodes) held += node->Evaluate(tick.state);
    benchmark::DoNotOptimize(held);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * tick.nodes.size()));
}
BENCHMARK(BM_ConditionTestsPerAiTick);

void BM_ConditionTestsReferenceByHand(benchmark::State& state) {
  TickConditions tick;
  std::vector<std::string> names;
  for (int i = 0; i < 10; ++i) names.push_back("perk" + std::to_string(i));
  for (auto _ : state) {
    int held = 0;
    for (int i = 0; i < 10; ++i) {
      // The search stops at the first match, so an absent name costs all six comparisons.
      for (const auto& entry : tick.first) {
        if (entry && entry->Name == names[static_cast<size_t>(i)]) {
          ++held;
          break;
        }
      }
      held += tick.fired->GetCode() == 3;
      // Even rounds take facing as it is, -1, and odd rounds its opposite, 1. With sideA at 1, the
      // five odd rounds hold.
      const int sign = i % 2 == 0 ? tick.state.facing : -tick.state.facing;
      held += sign == tick.state.sideA;
    }
    benchmark::DoNotOptimize(held);
  }
  // Ten rounds of three tests, counted per condition as in the node benchmark, so the two rates
  // compare directly.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 30));
}
BENCHMARK(BM_ConditionTestsReferenceByHand);

const JsonNode::Ptr& ServerList() {
  // Parsed on the first call and kept until the program ends, so both benchmarks read one tree and
  // the returned reference stays valid. Both ask for it ahead of their timed loops.
  static const JsonNode::Ptr root = [] {
    std::string text = "{\"servers\":[";
    for (int i = 0; i < 1000; ++i) {
      if (i) text += ',';
      // Port, weight and open are quoted, so reading them takes a conversion from text, while
      // players is a bare number. Server 4 has port "5004", players 28, weight "4.5" and open
      // "true"; servers whose index divides by 3 have "False" with a capital.
      text += "{\"name\":\"server" + std::to_string(i) + "\",\"port\":\"" + std::to_string(5000 + i) +
              "\",\"players\":" + std::to_string(i * 7) + ",\"weight\":\"" + std::to_string(i % 10) +
              ".5\",\"open\":\"" + (i % 3 ? "true" : "False") + "\"}";
    }
    text += "]}";
    return riposte::Json::Parse(text);
  }();
  return root;
}

void BM_JsonUtilsServerList(benchmark::State& state) {
  const JsonNode::Ptr servers = ServerList()->Get("servers");
  for (auto _ : state) {
    int64_t sum = 0;
    for (const auto& server : servers->Children()) {
      sum += JsonUtils::GetInt(JsonUtils::GetChild(server, "port"), 0);
      sum += JsonUtils::GetLong(JsonUtils::GetChild(server, "players"), 0);
      // The cast drops the fraction, so a weight of 4.5 adds 4.
      sum += static_cast<int64_t>(JsonUtils::GetFloat(JsonUtils::GetChild(server, "weight"), 0.0f));
      sum += JsonUtils::GetBool(JsonUtils::GetChild(server, "open"), false);
      sum += static_cast<int64_t>(JsonUtils::GetString(JsonUtils::GetChild(server, "name"), "").size());
    }
    benchmark::DoNotOptimize(sum);
  }
  // Counts servers, not conversions: one item is five member reads.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 1000));
}
BENCHMARK(BM_JsonUtilsServerList);

void BM_NodeConversionsServerList(benchmark::State& state) {
  const JsonNode::Ptr servers = ServerList()->Get("servers");
  for (auto _ : state) {
    int64_t sum = 0;
    for (const auto& server : servers->Children()) {
      // Reads the same five members in the same order as the JsonUtils loop, but passes no
      // fallback; for the name, value_or supplies an empty text of length 0.
      sum += JsonNode::ToInt(server->Get("port"));
      sum += JsonNode::ToLong(server->Get("players"));
      sum += static_cast<int64_t>(JsonNode::ToFloat(server->Get("weight")));
      sum += JsonNode::ToBool(server->Get("open"));
      sum += static_cast<int64_t>(JsonNode::ToStringValue(server->Get("name")).value_or("").size());
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 1000));
}
BENCHMARK(BM_NodeConversionsServerList);

}  // namespace
