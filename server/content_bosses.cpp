/*
 * Turns the raid entries of an XML table into the text lines a script would hold and lets the
 * script reader parse them, so the values meet the script's bounds. Each boss gives a boss line
 * and then its place lines in the table's order. A bad value throws Refused from wherever it is
 * found; Read catches it, drops the lines gathered so far and returns an error. A caller thus gets
 * the whole table or nothing of it.
 */
#include "server/content_bosses.h"

#include "server/content_table_file.h"
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include <pugixml.hpp>

namespace riposte::game_server {

namespace {

// Carries the message from any depth of the reading up to Read, which alone catches it.
struct Refused {
  std::string message;
};

// The raid entries' type word in the table.
constexpr std::string_view kRaidEntryType = "gauntlet";

std::string Quote(std::string_view text) { return "'" + std::string(text) + "'"; }

// An attribute's value as one script word: a value holding a blank could add words of its own.
std::string ContentBossesWord(pugi::xml_node node, const char* name, const std::string& where,
                              bool required) {
  // Absent and empty are different: a missing optional attribute gives an empty string, while an
  // attribute written as empty is refused below. Callers can therefore take an empty result to
  // mean that the attribute is not there.
  const pugi::xml_attribute attribute = node.attribute(name);
  const std::string_view value = attribute.value();
  if (!attribute) {
    if (required) throw Refused{where + " has no " + name};
    return {};
  }
  if (value.empty() || value.find_first_of(" \t\r\n") != std::string_view::npos) {
    throw Refused{where + " has " + name + " " + Quote(value) + ", which is not one value"};
  }
  return std::string(value);
}

// Seconds as milliseconds, for the time limit the table gives in seconds.
std::string Milliseconds(const std::string& seconds, const std::string& where) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), value);
  // The whole text must be the number: "90" gives "90000", while "90s", "0" and an empty text are
  // refused. The upper bound keeps the multiplication by 1000 within 64 bits.
  if (error != std::errc() || end != seconds.data() + seconds.size() || value < 1 ||
      value > INT64_MAX / 1000) {
    throw Refused{where + " has duration " + Quote(seconds) + ", which is not a number of seconds"};
  }
  return std::to_string(value * 1000);
}

RaidLine ReadLine(const std::string& text, const std::string& where) {
  ScriptResult read = ScriptReader::ReadLine(text);
  // The script reader's message is kept, with the place in the table put before it.
  if (read.error) throw Refused{where + ": " + read.error->message};
  return read.commands.at(0).raid;
}

void ReadBoss(pugi::xml_node entry, pugi::xml_node raid, std::vector<RaidLine>& lines) {
  const std::string where = "the raid entry " + Quote(entry.attribute("name").value());
  const std::string id = ContentBossesWord(raid, "raidId", where, true);
  // pugixml gives an empty node for a missing child, and reading on from it finds no attributes. A
  // missing setup or opponent therefore shows up as a missing required health.
  const pugi::xml_node setup = entry.child("setup");
  const pugi::xml_node opponent = setup.child("opponents").child("opponent");
  // The boss's health is its raid health, else the fighter's.
  std::string hp = ContentBossesWord(opponent, "raidHealth", where + "'s boss", false);
  if (hp.empty()) hp = ContentBossesWord(opponent, "maxHealth", where + "'s boss", true);
  std::string line = "raid boss " + id + " hp " + hp;
  line += " members " + ContentBossesWord(raid, "count", where, true);
  line += " time " + Milliseconds(ContentBossesWord(raid, "duration", where, true), where);
  const std::string cooldown = ContentBossesWord(raid, "timer", where, false);
  if (!cooldown.empty()) line += " cooldown " + cooldown;
  const std::string step = ContentBossesWord(raid, "valueA", where, false);
  const std::string gems = ContentBossesWord(raid, "valueB", where, false);
  // The clause takes two numbers, so a single one is filled up with 0: valueA 5 alone gives "skip
  // 5 0". With neither the clause is left out.
  if (!step.empty() || !gems.empty()) {
    line += " skip " + (step.empty() ? std::string("0") : step) + " " + (gems.empty() ? std::string("0") : gems);
  }
  const pugi::xml_node prep = setup.child("prep");
  const std::string factor = ContentBossesWord(prep, "r1", where + "'s prep", false);
  if (!factor.empty()) line += " factor " + factor;
  const RaidLine boss = ReadLine(line, where);
  lines.push_back(boss);

  std::string loot;
  for (pugi::xml_node record : prep.children("record")) {
    if (std::string_view(record.attribute("id").value()) == "loot") {
      // Of several loot records the last one counts, and one without a container refuses the
      // table.
      loot = ContentBossesWord(record, "container", where + "'s loot record", true);
    }
  }
  // Gathered before any line is made, because the loot rule needs their number: of three tiers the
  // first two carry the loot, and a single tier carries it as well.
  std::vector<pugi::xml_node> tiers;
  for (pugi::xml_node tier : raid.child("entries").children("entry")) {
    // Tested before adding, so a boss may have exactly kMaxPlacesPerBoss tiers.
    if (tiers.size() == ContentBossReader::kMaxPlacesPerBoss) {
      throw Refused{where + " has more than " + std::to_string(ContentBossReader::kMaxPlacesPerBoss) +
                    " place rewards"};
    }
    tiers.push_back(tier);
  }
  for (std::size_t i = 0; i < tiers.size(); ++i) {
    const std::string tierWhere = where + "'s place reward " + std::to_string(i + 1);
    std::string place =
        "raid place " + id + " " + ContentBossesWord(tiers[i], "a", tierWhere, true);
    const std::string rating = ContentBossesWord(tiers[i], "b", tierWhere, false);
    if (!rating.empty()) place += " rating " + rating;
    const std::string tierGems = ContentBossesWord(tiers[i], "c", tierWhere, false);
    if (!tierGems.empty()) place += " gems " + tierGems;
    // The loot container goes to the best places: every tier but the lowest of several.
    if (!loot.empty() && (i + 1 < tiers.size() || tiers.size() == 1)) place += " loot " + loot;
    lines.push_back(ReadLine(place, tierWhere));
  }
}

}  // namespace

ContentBosses ContentBossReader::Read(std::string_view text) {
  const std::string table(kTableName);
  ContentBosses result;
  pugi::xml_document document;
  if (!ParseContentTable(text, table, kMaxTableBytes, document, result.error)) return result;
  try {
    std::size_t bosses = 0;
    const pugi::xml_node records = document.child("Definitions").child("ItemGroup").child("records");
    for (pugi::xml_node group : records.children("group")) {
      for (pugi::xml_node entry : group.children("entry")) {
        const pugi::xml_node raid = entry.child("raid");
        // Entries of another type or without a raid child are passed over, not refused, and do not
        // count toward kMaxBosses.
        if (std::string_view(entry.attribute("type").value()) != kRaidEntryType || !raid) continue;
        if (++bosses > kMaxBosses) throw Refused{"more than " + std::to_string(kMaxBosses) + " raid entries"};
        ReadBoss(entry, raid, result.lines);
      }
    }
  } catch (const Refused& refused) {
    result.lines.clear();
    result.error = table + ": " + refused.message;
  }
  return result;
}

ContentBosses ContentBossReader::ReadFolder(const std::string& folder) {
  ContentBosses result;
  const std::optional<std::string> text = ReadContentTable(folder, kTableName, kMaxTableBytes, result.error);
  if (!text) return result;
  result = Read(*text);
  // Read's errors begin with the table's name, so putting the folder before them gives a path.
  // Errors of ReadContentTable hold the path already and returned above.
  if (result.error) result.error = folder + "/" + *result.error;
  return result;
}

}  // namespace riposte::game_server
