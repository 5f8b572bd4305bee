/*
 * Reads a raid node's settings and builds and prices its fights. LoadSettings fills settings_, and
 * LoadAllFights then copies the default cost from there into loaded fights that have none, so
 * settings loaded first are the ones that reach the fights. The static functions each look at a
 * single fight: two read its raid parameters and answer 0 or an empty text for a fight of another
 * type, and CanPayCosts compares its costs with the amounts the profile hosts report.
 */
#include "profile/raid_node.h"

#include <string_view>

#include "content/rules/amount_math.h"
#include "data/xml_ext.h"
#include "fight/runtime/raid_fight_setup.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "profile/profile_hosts.h"

namespace riposte {

namespace {

int64_t HeldCurrency(const std::string& name) {
  // The online player state's amount (`ProfileHosts::raidCurrency`); default: nothing held.
  const auto& source = ProfileHosts::Current().raidCurrency;
  return source ? source(name) : 0;
}

// "(r,g,b)" or "r,g,b": the first three parts are 0..255; alpha is full. Anything else keeps
// white and logs.
std::array<float, 4> ParseColour(std::string_view text) {
  // The parts go into rgb first and reach the colour only when all three have parsed, so a bad
  // third part cannot leave a half-set colour. "(255,51,0)" gives 1.0, 0.2, 0.0 and alpha 1.0. The
  // loop stops after three parts, so a fourth is not looked at.
  std::array<float, 4> colour{1.0f, 1.0f, 1.0f, 1.0f};
  if (!text.empty() && text.front() == '(') {
    text.remove_prefix(1);
    if (!text.empty()) text.remove_suffix(1);
  }
  int parsed = 0;
  std::array<float, 3> rgb{};
  while (parsed < 3) {
    const size_t comma = text.find(',');
    std::string_view part = text.substr(0, comma);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    int32_t value = 0;
    if (!engine::TryParseInt32(part, engine::NumberStyles::Integer, value) || value < 0 || value > 255) break;
    rgb[static_cast<size_t>(parsed)] = static_cast<float>(value) / 255.0f;
    ++parsed;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (parsed < 3) {
    Log::ErrorFormat("raid colour '{0}' is not three parts of 0 to 255", std::string(text));
    return colour;
  }
  colour[0] = rgb[0];
  colour[1] = rgb[1];
  colour[2] = rgb[2];
  return colour;
}

}  // namespace

void RaidNodeSettings::Load(pugi::xml_node element) {
  namespace n = raid_node_names;
  // The fallback of 0 differs from the struct's initial -1: an id of -1 normally means that no
  // settings element was read, while 0 can mean that its attribute was absent.
  raidId = XmlExt::GetInt(element, n::kRaidId, 0);
  secondId = XmlExt::GetInt(element, n::kSecondId, 0);
  countValue = XmlExt::GetInt(element, n::kCount, 0);
  duration = XmlExt::GetLong(element, n::kDuration, 0);
  reservedValue = XmlExt::GetInt(element, n::kReserved, 0);
  minimumDan = XmlExt::GetInt(element, n::kMinimumDan, 0);
  firstUnsigned = XmlExt::GetUInt(element, n::kFirstUnsigned, 0);
  secondUnsigned = XmlExt::GetUInt(element, n::kSecondUnsigned, 0);
  qualifyingFactor = XmlExt::GetFloat(element, n::kQualifyingFactor, 0.0f);
  const pugi::xml_attribute colourAttribute = element.attribute(n::kColour);
  colour = colourAttribute ? ParseColour(colourAttribute.value()) : std::array<float, 4>{1.0f, 1.0f, 1.0f, 1.0f};
  const pugi::xml_node costElement = element.child(cost_names::kPackCostElement);
  if (costElement && !defaultCost) defaultCost = std::make_shared<PackCostModifier>(costElement);
  if (const pugi::xml_node entries = element.child(n::kEntries)) {
    for (pugi::xml_node child : entries.children()) {
      // Comments and text between the entries are nodes too in pugixml and must not become
      // entries.
      if (child.type() != pugi::node_element) continue;
      RaidSettingsEntry entry;
      entry.first = XmlExt::GetFloat(child, n::kEntryFirst, 0.0f);
      entry.second = XmlExt::GetFloat(child, n::kEntrySecond, 0.0f);
      entry.third = XmlExt::GetInt(child, n::kEntryThird, 0);
      if (const pugi::xml_attribute flag = child.attribute(n::kEntryFlag)) {
        entry.flag = XmlExt::GetInt(flag, 0) != 0 ? 0 : 1;
      }
      list.push_back(entry);
    }
  }
  timerSeconds = XmlExt::GetInt(element, n::kTimer, 0);
}

void RaidNode::LoadSettings(pugi::xml_node nodeElement) {
  const pugi::xml_node settings = nodeElement.child(raid_node_names::kSettings);
  // A node without settings keeps the defaults.
  if (settings) settings_.Load(settings);
}

float RaidNode::QualifyingFactorOf(const FightSetup& round) {
  const auto* raid = dynamic_cast<const RaidFightSetup*>(&round);
  return raid ? raid->GetRaidParameters().first : 0.0f;
}

// A fight of another type, a missing record and a missing attribute all come out as an empty text.
std::string RaidNode::LootContainerOf(const FightSetup& round) {
  const auto* raid = dynamic_cast<const RaidFightSetup*>(&round);
  const RaidRecord* record = raid ? raid->GetRaidParameters().FindRecord(raid_node_names::kLootRecord) : nullptr;
  return record ? record->GetElement().attribute(raid_node_names::kLootContainer).value() : std::string();
}

bool RaidNode::CanPayCosts(const FightSetup* fight) {
  if (!fight) return true;
  const auto& costs = fight->GetCosts();
  for (const auto& cost : costs) {
    if (!cost || cost->GetCurrency().empty()) continue;
    // One currency's entries add up in 64 bits, capped (and logged) at the range's end.
    int64_t sum = 0;
    // Checking each cost alone would not do: costs of 30 and 50 in one currency need 80, and a
    // player holding 60 could pay either one but not both. Holding exactly the sum is enough.
    for (const auto& other : costs) {
      if (other && other->GetCurrency() == cost->GetCurrency()) sum = amounts::Add(sum, other->GetAmount(), "raid price");
    }
    if (HeldCurrency(cost->GetCurrency()) < sum) return false;
  }
  return true;
}

FightSetupPtr RaidNode::CreateFightFromElement(pugi::xml_node element, int32_t index) {
  MapNodeHost& host = MapNodeHost::Current();
  const int32_t before = host.GetCreationFlag();
  // The flag is 0 while the host reads the fight and while it is added, and is put back also when
  // no fight came out.
  host.SetCreationFlag(0);
  FightSetupPtr fight = host.ReadFight(element, *this);
  if (fight) AddFight(fight, index);
  host.SetCreationFlag(before);
  return fight;
}

void RaidNode::LoadAllFights() {
  // The base call comes first because the default cost is handed out by walking the fights it has
  // loaded.
  MapNode::LoadAllFights();
  AssignDefaultCosts();
}

void RaidNode::AssignDefaultCosts() {
  if (!settings_.defaultCost) return;
  for (const auto& fight : GetLoadedFights()) {
    // Each fight gets its own copy, so replacing or changing one fight's cost object does not
    // touch the settings or another fight. A second call skips the fights that already have a
    // cost.
    if (fight->GetCosts().empty()) fight->AddCost(std::make_shared<PackCostModifier>(*settings_.defaultCost));
  }
}

}  // namespace riposte
