/*
 * Fills five look-up tables when the single NameMap is first asked for, then answers name queries
 * from them; the Resolve functions differ in which table they hand to Lookup. Constant word lists
 * feed the Fill methods, whose entries all end up in AddPlain, which refuses a second entry for a
 * key. GetIconPath uses no table: it asks ResourceNames whether the asset can be loaded, so its
 * answer may change with the assets and the quality level. TextUtils holds stateless string
 * helpers, of which ReplaceMarkedNames calls back into the primary table.
 */
#include "core/util/name_map.h"

#include <stdexcept>
#include <string>

#include "base/file_paths.h"
#include "core/util/resource_names.h"
#include "platform/engine/ascii.h"
#include "platform/engine/object.h"

namespace riposte {
namespace {

using T = NameMapTexts;

// The names of the data set, grouped as the tables are filled.
constexpr std::string_view kCurrencies[] = {"coin", "gem", "energy", "ticket"};
constexpr std::string_view kItemKinds[] = {
    "sword", "shield", "helmet", "armor", "boots", "gloves", "ring", "amulet", "belt",
    "potion", "scroll", "key", "chest", "crystal", "rune", "banner", "totem"};
constexpr std::string_view kMeters[] = {"health", "stamina", "timer"};
constexpr std::pair<std::string_view, std::string_view> kDefaultPictures[] = {
    {"portrait", "portraits/default"}, {"frame", "frames/default"}, {"flag", "flags/default"}};
constexpr std::string_view kFighterClasses[] = {"knight", "archer", "monk", "rogue", "brute"};
// Keys must be unique within a table, texts need not be: "gold" here and "coin" from kCurrencies
// both map to "icons.coin".
constexpr std::pair<std::string_view, std::string_view> kIconNames[] = {
    {"gold", "icons.coin"},         {"gems", "icons.gem"},         {"xp", "icons.xp"},
    {"level", "icons.level"},       {"trophy", "icons.trophy"},    {"clan", "icons.clan"},
    {"raid", "icons.raid"},         {"league", "icons.league"},    {"season", "icons.season"},
    {"daily", "icons.daily"}};
// A plain "gold" here would clash with the key from kIconNames in the same table and throw while
// the map is built; "gold_rank" does not.
constexpr std::string_view kRanks[] = {"bronze", "silver", "gold_rank", "platinum", "diamond",
                                      "master", "champion", "legend"};
constexpr std::pair<std::string_view, std::string_view> kResultAndMarkIcons[] = {
    {"win", "results.win"},   {"loss", "results.loss"}, {"draw", "results.draw"},
    {"star", "results.star"}, {"lock", "misc.lock"},    {"new", "misc.new"},
    {"sale", "misc.sale"}};
constexpr std::string_view kEffectWords[] = {
    "fire", "ice", "storm", "stone", "poison", "light", "shadow", "blood", "iron", "wind",
    "thorn", "spark", "frost", "flame", "quake", "venom", "holy", "curse", "steel", "gale",
    "bramble", "bolt", "glacier", "inferno", "boulder", "toxin", "radiance", "gloom", "rage",
    "guard", "swift", "heavy", "focus", "drain", "bleed", "stun", "slow", "haste", "leech",
    "pierce", "crush", "parry"};
constexpr std::string_view kTechniqueWords[] = {
    "counter", "dodge", "block", "combo", "crit", "regen", "armor_up", "fury", "calm", "taunt",
    "lunge", "feint", "riposte", "sweep", "uppercut", "kick", "grab", "throw", "roll", "dash"};
// Goes to the prefixed table, while kFighterClasses goes to the primary one: ResolveAlt("boss")
// gives "fighter_boss", but Resolve("boss") finds no key and returns "boss".
constexpr std::string_view kPortraitClasses[] = {"knight", "archer", "monk", "rogue", "brute", "boss"};
// Read by both FillJoined and FillWrapped, so a word added here lands in two tables: "luck"
// becomes "boosts.luck" in one and "boost_luck_glow" in the other.
constexpr std::string_view kBoosts[] = {"power", "defense", "speed", "luck", "wisdom"};

// ASCII only: the markers are ASCII and byte offsets must stay those of the text.
}  // namespace

NameMap& NameMap::Instance() {
  // Built on the first call. If a duplicate key makes the constructor throw, the static stays
  // uninitialised and the next call tries again.
  static NameMap map;
  return map;
}

NameMap::NameMap() {
  FillPrimary();
  FillSecondary();
  FillPrefixed();
  FillJoined();
  FillWrapped();
}

void NameMap::AddJoined(std::string_view name, std::string_view prefix, Table& table) {
  AddPlain(name, std::string(prefix) + std::string(T::kSeparator) + std::string(name), table);
}

void NameMap::AddPlain(std::string_view name, std::string_view text, Table& table) {
  // emplace leaves an existing entry alone and reports false, so a clash raises an exception
  // instead of being dropped unnoticed. The check covers one table; another may hold the same key.
  if (!table.emplace(std::string(name), std::string(text)).second) {
    throw std::logic_error("Name map key added twice: " + std::string(name));
  }
}

void NameMap::AddWrapped(std::string_view name, std::string_view prefix, std::string_view suffix) {
  AddPlain(name, std::string(prefix) + std::string(name) + std::string(suffix), wrapped_);
}

void NameMap::FillPrimary() {
  for (auto n : kCurrencies) AddJoined(n, T::kPrefixA, primary_);
  for (auto n : kItemKinds) AddJoined(n, T::kPrefixB, primary_);
  for (auto n : kMeters) AddJoined(n, FilePaths::Name2() + std::string(T::kFolderC), primary_);
  for (auto [n, text] : kDefaultPictures) AddPlain(n, FilePaths::Name2() + std::string(text), primary_);
  for (auto n : kFighterClasses) AddJoined(n, FilePaths::Name2() + std::string(T::kFolderD), primary_);
  for (auto [n, text] : kIconNames) AddPlain(n, text, primary_);
  for (auto n : kRanks) AddJoined(n, FilePaths::Name2() + std::string(T::kFolderE), primary_);
  for (auto [n, text] : kResultAndMarkIcons) AddPlain(n, text, primary_);
}

void NameMap::FillSecondary() {
  for (auto n : kEffectWords) AddJoined(n, T::kPrefixF, secondary_);
  for (auto n : kTechniqueWords) AddJoined(n, T::kPrefixG, secondary_);
}

void NameMap::FillPrefixed() {
  for (auto n : kPortraitClasses) AddPlain(n, std::string(T::kPrefixH) + std::string(n), prefixed_);
}

void NameMap::FillJoined() {
  for (auto n : kBoosts) AddDotted(n, T::kPrefixJ);
}

void NameMap::FillWrapped() {
  for (auto n : kBoosts) AddWrapped(n, T::kPrefixK, T::kSuffixL);
}

std::optional<std::string> NameMap::Lookup(NullableText name, const Table& table) {
  if (!name || name->empty()) return std::nullopt;
  const auto it = table.find(*name);
  // An unknown name comes back as a copy of itself, so a miss looks like a key mapped to itself;
  // ReplaceMarkedNames compares the two for this reason.
  return it == table.end() ? std::string(*name) : it->second;
}

std::optional<std::string> NameMap::Resolve(NullableText n) { return Lookup(n, Instance().primary_); }
std::optional<std::string> NameMap::ResolveSecond(NullableText n) {
  return Lookup(n, Instance().secondary_);
}
std::optional<std::string> NameMap::ResolveAlt(NullableText n) {
  return Lookup(n, Instance().prefixed_);
}
std::optional<std::string> NameMap::ResolveFourth(NullableText n) {
  return Lookup(n, Instance().joined_);
}
std::optional<std::string> NameMap::ResolveFifth(NullableText n) {
  return Lookup(n, Instance().wrapped_);
}

std::string NameMap::GetIconPath(NullableText name) {
  if (!name || name->empty()) return {};
  std::string dotted(*name);
  if (dotted.front() != '.') dotted.insert(0, 1, '.');
  std::string candidate = std::string(T::kIconPrefix) + dotted;
  // The dot in the candidate turns this into a sheet look-up: for "coin" or ".coin", the sheet
  // "icons" is searched for an asset named "icons.coin". On a miss the result is "misc.coin",
  // which is not looked up.
  if (ResourceNames::Load<engine::Object>(ResourceNameTexts::kCommonFolder,
                                          std::string_view(candidate))) {
    return candidate;
  }
  return std::string(T::kFallbackIconPrefix) + dotted;
}

std::string NameMap::GetIconPathFromText(std::string_view text) {
  const std::string lower = engine::ToLowerAscii(text);
  // The order of the markers decides, not their position in the text: in "a.item_x.icon_y" the
  // marker ".icon_" is tried first, so ".icon_y" is passed on.
  for (std::string_view marker : T::kIconMarkers) {
    const size_t at = lower.find(engine::ToLowerAscii(marker));
    // The cut is made in the original text, so its letter case survives: "Hero.Icon_Gem" passes on
    // ".Icon_Gem".
    if (at != std::string::npos) return GetIconPath(text.substr(at));
  }
  return std::string(text);
}

std::optional<std::string> TextUtils::CapitalizeAfterMarker(NullableText text) {
  if (!text || text->empty()) return text ? std::optional<std::string>(std::string(*text))
                                          : std::nullopt;
  const std::string_view marker = TextUtilsTexts::kCapitalMarker;
  // A leading marker switches the rewrite on, and the loop then drops every marker in the text:
  // "^fire^ball" becomes "Fireball", while "fire^ball" stays as it is.
  if (!text->starts_with(marker)) return std::string(*text);
  std::string out;
  for (size_t i = 0; i < text->size();) {
    if (text->substr(i).starts_with(marker)) {
      i += marker.size();
    } else {
      out.push_back((*text)[i++]);
    }
  }
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

std::optional<std::string> TextUtils::ReplaceMarkedNames(NullableText text) {
  if (!text) return std::nullopt;
  std::string out(*text);
  if (out.empty() || out.find(TextUtilsTexts::kNameTrigger) == std::string::npos) return out;
  size_t p = 0;
  while (p + 1 < out.size()) {
    const size_t open = out.find(TextUtilsTexts::kNameOpen, p + 1);
    if (open == std::string::npos) break;
    const size_t close = out.find(TextUtilsTexts::kNameClose, open + 1);
    if (close == std::string::npos) break;
    const std::string name = out.substr(open + 1, close - open - 1);
    const std::optional<std::string> mapped = NameMap::Resolve(std::string_view(name));
    // Empty brackets resolve to nothing and an unknown name to itself. Both stay in the text, and
    // the search moves on past this bracket so that the loop makes progress.
    if (!mapped || *mapped == name) {
      p = open + 1;
      continue;
    }
    const std::string replacement = std::string(TextUtilsTexts::kNamePrefix) + *mapped +
                                    std::string(TextUtilsTexts::kNameSuffix);
    // The search resumes behind the inserted text because that text can hold the name again:
    // "coin" becomes "<icon name=icons.coin>", and resuming at its start would match forever. The
    // brackets stay, so "+5 [coin]" ends as "+5 [<icon name=icons.coin>]".
    for (size_t at = out.find(name); at != std::string::npos;
         at = out.find(name, at + replacement.size())) {
      out.replace(at, name.size(), replacement);
    }
    p = open + (replacement.size() - name.size());
  }
  return out;
}

std::string TextUtils::StripQualifier(std::string_view text, std::string_view prefix) {
  if (text == TextUtilsTexts::kQualifierWord) return std::string(prefix) + std::string(text);
  if (!text.starts_with(TextUtilsTexts::kQualifier)) return std::string(text);
  std::string_view rest = text;
  // Two cuts in sequence, each skipped when its mark is missing: "sheet:hud.bars/health" is cut
  // after the first '.' to "bars/health", then after the first '/' to "health".
  if (const size_t dot = rest.find('.'); dot != std::string_view::npos) rest = rest.substr(dot + 1);
  if (const size_t sep = rest.find(TextUtilsTexts::kQualifierSeparator);
      sep != std::string_view::npos) {
    rest = rest.substr(sep + TextUtilsTexts::kQualifierSeparator.size());
  }
  return std::string(prefix) + std::string(rest);
}

std::string TextUtils::PrefixIf(bool flag, std::string_view text) {
  return flag ? std::string(TextUtilsTexts::kFlagPrefix) + std::string(text) : std::string(text);
}

std::string TextUtils::ReplacePrefix(std::string_view text) {
  const std::string_view v = TextUtilsTexts::kOldPrefix;
  const std::string_view v2 = TextUtilsTexts::kNewPrefix;
  // The new prefix itself begins with the old one, so without the second test "ui_hd_bar" would
  // turn into "ui_hd_hd_bar".
  if (!text.starts_with(v) || text.starts_with(v2)) return std::string(text);
  std::string out;
  for (size_t i = 0; i < text.size();) {
    // Scans the input and not the output, so the "ui_" inside an inserted prefix is not matched
    // again. Later occurrences change too: "ui_a/ui_b" becomes "ui_hd_a/ui_hd_b".
    if (text.substr(i).starts_with(v)) {
      out += v2;
      i += v.size();
    } else {
      out.push_back(text[i++]);
    }
  }
  return out;
}

}  // namespace riposte
