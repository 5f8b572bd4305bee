/*
 * Turns a move's interval elements into frame windows and attack records, and keeps the side
 * strengths a fight changes. Load only remembers the element; Complete resolves the window once
 * the move length is known, then lets CompleteOwn read the attack's sections. AttackSideFactors
 * copies an attack's two factors when they first change, and reads fall back to the shared record
 * until then.
 */
#include "content/fight/attack_data.h"

#include <fmt/format.h>

#include <cstring>

#include "content/fight/definition_names.h"
#include "data/xml_ext.h"
#include "data/xml_first_match.h"
#include "foundation/log.h"
#include "platform/engine/mathf.h"

namespace riposte {
namespace n = fight_names;

void AttackInterval::Load(pugi::xml_node element) {
  element_ = element;
  id_ = XmlExt::GetInt(element, n::kId, -1);
}

namespace {

// An interval's own attributes, found in one walk over them.
constexpr xml_first_match::Names<3> kIntervalAttributes({n::kName, n::kIntervalFirst, n::kIntervalLast});

}  // namespace

// Needs Load and SetMoveLength first. It drops the element at the end, so another call would read
// an empty node unless Load ran again.
void AttackInterval::Complete() {
  const auto own = xml_first_match::Attributes(element_, kIntervalAttributes);
  const pugi::xml_attribute name = own[0];
  has_name_ = static_cast<bool>(name);
  name_ = name.value();
  for (size_t i = 0; i < n::kSpecialIntervalNames.size(); ++i) {
    // A special name replaces the code given to the constructor: the first name gives 1, the
    // second 2. Other names keep the code.
    if (has_name_ && name_ == n::kSpecialIntervalNames[i]) code_ = static_cast<int>(i) + 1;
  }
  first_frame_ = XmlExt::GetInt(own[1], 0);
  if (const pugi::xml_attribute last = own[2]) {
    last_frame_ = XmlExt::GetInt(last, INT_MAX);
  } else {
    // Saturates: a move of unknown length (INT_MAX) must not wrap to a negative end.
    last_frame_ = move_length_ > INT_MAX - 2 ? INT_MAX : move_length_ + 2;
  }
  if (last_frame_ < first_frame_) {
    Log::Error(fmt::format("Interval window reversed: {}..{} in '{}'", first_frame_, last_frame_,
                           name_));
  }
  // The window must be settled by now, because CompleteOwn takes its label defaults from it and
  // still reads element_.
  CompleteOwn();
  element_ = pugi::xml_node();
}

// The first type word gives 4, the second 5, as WordOfCode expects on the way back; null and
// unknown words give 0.
int AttackInterval::CodeOfType(const char* word) {
  if (word == nullptr) return 0;
  for (size_t i = 0; i < n::kIntervalTypeWords.size(); ++i) {
    if (n::kIntervalTypeWords[i] == word) return static_cast<int>(i) + 4;
  }
  return 0;
}

std::string AttackInterval::WordOfCode(int code) {
  if (code >= 1 && code <= 3) return std::string(n::kSpecialIntervalNames[code - 1]);
  if (code >= 4 && code <= 7) return std::string(n::kIntervalTypeWords[code - 4]);
  return {};
}

// Text "a||b|" gives "a" and "b": a piece is stored only when it has characters. The text must not
// be null.
std::vector<std::string> SplitNames(const char* text) {
  std::vector<std::string> names;
  std::string piece;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == n::kListSeparator) {
      if (!piece.empty()) names.push_back(std::move(piece));
      piece.clear();
    } else {
      piece.push_back(*c);
    }
  }
  if (!piece.empty()) names.push_back(std::move(piece));
  return names;
}

// Where ranges overlap, the one read first wins.
std::string AttackData::FindIntervalLabel(int frame) const {
  for (const auto& interval : intervals) {
    if (interval.firstFrame <= frame && frame <= interval.lastFrame) return interval.label;
  }
  return {};
}

namespace {

// An attack's sections, found in one walk over its children.
constexpr xml_first_match::NameTable<6> kAttackSections(
    {n::kReactionNames, n::kTargetNames, n::kDetection, n::kPush, n::kPushCount, n::kDamage});

consteval std::size_t Section(std::string_view name) { return kAttackSections.Place(name); }

}  // namespace

// Called from Complete, while element_ is still set and the frame window is known.
void AttackData::CompleteOwn() {
  pushBack = !XmlExt::GetBool(element_, n::kNoResolve, false);
  const auto sections = xml_first_match::Children(element_, kAttackSections);
  if (pugi::xml_node reactions = sections[Section(n::kReactionNames)]) {
    // The section's presence alone sets the flag, even if its name list turns out empty; the
    // targets below follow the same rule.
    guardBreak = true;
    guardBreakComponents = SplitNames(reactions.attribute(n::kName).value());
  }
  if (pugi::xml_node targets = sections[Section(n::kTargetNames)]) {
    evadeBreak = true;
    evadeBreakComponents = SplitNames(targets.attribute(n::kName).value());
  }
  if (pugi::xml_node detection = sections[Section(n::kDetection)]) {
    for (pugi::xml_node child : detection.children()) {
      if (child.type() == pugi::node_element) {
        linkNames.emplace_back(child.attribute(n::kName).value());
      }
    }
  }
  // One listed detection element is enough, even when its name is empty.
  needsContact = !linkNames.empty();
  const int first = GetFirstFrame();
  const int last = GetLastFrame();
  for (pugi::xml_node child : element_.children(n::kLabel)) {
    std::string name = child.attribute(n::kName).value();
    // Missing ends come from the attack's window: in a window of 10..20, a label with only a start
    // of 12 covers 12..20.
    const int a = XmlExt::GetInt(child, n::kIntervalFirst, first);
    const int b = XmlExt::GetInt(child, n::kIntervalLast, last);
    if (a < first || a > last) {
      Log::Error(fmt::format("Label start {} outside {}..{} in '{}'", a, first, last, name));
    }
    if (b < first || b > last) {
      Log::Error(fmt::format("Label end {} outside {}..{} in '{}'", b, first, last, name));
    }
    // A label outside the window is reported above but still stored with its frames unchanged.
    intervals.emplace_back(std::move(name), a, b);
  }
  if (pugi::xml_node p = sections[Section(n::kPush)]) {
    hitOffset = Point3(XmlExt::GetFloat(p, n::kX, 0.0f), XmlExt::GetFloat(p, n::kY, 0.0f),
                  XmlExt::GetFloat(p, n::kZ, 0.0f));
  }
  const pugi::xml_node count = sections[Section(n::kPushCount)];
  hitValue = count ? XmlExt::GetInt(count, n::kCount, 0) : 0;
  if (pugi::xml_node d = sections[Section(n::kDamage)]) {
    baseValue = XmlExt::GetFloat(d, n::kValue, 0.0f);
    noCritical = XmlExt::GetBool(d, n::kFlag, false);
    targetPart = d.attribute(n::kText).value();
    ReadDamageChildren(d);
  }
}

// Appends to both lists without clearing them, so a second call adds to the entries already read.
void AttackData::ReadDamageChildren(pugi::xml_node damage_child) {
  for (pugi::xml_node child : damage_child.children()) {
    if (child.type() != pugi::node_element) continue;
    std::string text = child.attribute(n::kText).value();
    if (std::strcmp(child.name(), n::kDamageModifier) == 0) {
      damageEntries.push_back(DamageEntry{std::move(text), XmlExt::GetFloat(child, n::kAmount, 0.0f)});
    } else if (std::strcmp(child.name(), n::kDamageName) == 0) {
      damageKinds.push_back(std::move(text));
    } else {
      Log::Error(fmt::format("Unknown damage child '{}'", child.name()));
    }
  }
}

void AttackData::ApplySideDecay(int side) {
  auto decay = [](SideFactor& f) {
    // With a decay of 0.5, a value of 1 becomes 0.5 and then 0.25; both flags must be set.
    if (f.enabled && f.decaying) f.value = f.value * f.decay;
  };
  if (side == 1 || side == 3) decay(sideFactor1);
  if (side == 2 || side == 3) decay(sideFactor2);
}

AttackSideFactors::Entry* AttackSideFactors::Find(const AttackData& attack) {
  for (Entry& entry : entries_) {
    // Compares addresses, not contents, so the attack record must stay where it is while its entry
    // is in use.
    if (entry.attack == &attack) return &entry;
  }
  return nullptr;
}

const AttackSideFactors::Entry* AttackSideFactors::Find(const AttackData& attack) const {
  for (const Entry& entry : entries_) {
    if (entry.attack == &attack) return &entry;
  }
  return nullptr;
}

// Copies both sides at once; later changes to the record's own factors do not reach this entry.
AttackSideFactors::Entry& AttackSideFactors::Own(const AttackData& attack) {
  if (Entry* found = Find(attack)) return *found;
  entries_.push_back({&attack, attack.sideFactor1, attack.sideFactor2});
  return entries_.back();
}

// The reference points into entries_, so it ends with Clear or when adding an entry makes the
// vector grow.
SideFactor& AttackSideFactors::Get(const AttackData& attack, int side) {
  Entry& entry = Own(attack);
  return side == 1 ? entry.side1 : entry.side2;
}

const SideFactor& AttackSideFactors::Read(const AttackData& attack, int side) const {
  if (const Entry* entry = Find(attack)) return side == 1 ? entry->side1 : entry->side2;
  return attack.GetSideFactor(side);
}

void AttackSideFactors::ApplySideDecay(const AttackData& attack, int side) {
  // Only a decaying factor changes: the others need no copy.
  auto decays = [](const SideFactor& f) { return f.enabled && f.decaying; };
  // Both sides are judged before Own runs, so an attack with nothing to decay gets no entry.
  const bool first = (side == 1 || side == 3) && decays(Read(attack, 1));
  const bool second = (side == 2 || side == 3) && decays(Read(attack, 2));
  if (!first && !second) return;
  Entry& entry = Own(attack);
  if (first) entry.side1.value = entry.side1.value * entry.side1.decay;
  if (second) entry.side2.value = entry.side2.value * entry.side2.decay;
}

// Each c by which a exceeds b doubles the factor: 30, 20 and 10 give 2, while 10, 20 and 10 give
// 0.5.
float AttackData::LevelFactor(float a, float b, float c) {
  return engine::Mathf::Pow(2.0f, (a - b) / c);
}

}  // namespace riposte
