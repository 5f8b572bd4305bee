// Fuzz entry of the small fight record readers and the effect package reader: the first byte
// picks the reader (kFightRecordReaders of them), the rest is one element. Whatever the element, each reader gives a record
// (or none) whose lists stay within their bounds, and the record's own operations run on it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <pugixml.hpp>

#include "content/config/keyed_sections.h"
#include "content/fight/behaviour_nodes.h"
#include "content/internal/fight/effect_package.h"
#include "content/fight/fight_records.h"

namespace riposte::testing {

// Selectors run from 0 to 6. The switch names six of them, and 4 falls to the default branch with
// the cached bonus record. A new case needs a higher number here too, or the modulo never reaches
// it.
constexpr int kFightRecordReaders = 7;

namespace {

// Plays both roles a bonus record asks for, with fixed answers of mixed signs, and names itself as
// the subject. It has no fixed nodes, so records have to cope with a null one.
class FuzzSubject : public AnchorSubject, public CachedBonusTarget {
 public:
  float Facing() const override { return -1.0f; }
  float SecondDirection() const override { return 1.0f; }
  float ThirdSign() const override { return -1.0f; }
  float FourthSign() const override { return 1.0f; }
  int FrontOrBack() const override { return 2; }
  bool SideFlag() const override { return true; }
  bool PerFighterBindings() const override { return false; }
  // An index outside 0 to 2 is led back to entity 0, so a number read from the document can't
  // leave the array.
  const AnchorEntity& Entity(int index) const override { return entities[index < 0 || index > 2 ? 0 : index]; }
  const AnchorNode* FixedNode(int) const override { return nullptr; }
  const AnchorSubject& Subject() const override { return *this; }
  bool GatingFlag() const override { return true; }
  AnchorEntity entities[3];
};

// A context with constant answers and no current trigger, so the condition also runs where there
// is nothing to look at.
class FuzzContext : public AiContext {
 public:
  int TestedValue() const override { return 1; }
  const std::string& CurrentName() const override { return name; }
  int StateCode() const override { return 0; }
  const TriggerEntry* CurrentTrigger() const override { return nullptr; }
  std::string name;
};

}  // namespace

int FuzzFightRecords(const std::uint8_t* data, std::size_t size) {
  // The lower bound has to come before data[0] is read. A single byte passes, but then the
  // document is empty and parsing refuses it.
  if (size < 1 || size > 16 * 1024) return 0;
  // For example, a first byte of 65 gives 65 % 7 = 2, the hit effect record.
  const int selector = data[0] % kFightRecordReaders;
  pugi::xml_document document;
  if (!document.load_buffer(data + 1, size - 1)) return 0;
  const pugi::xml_node element = document.document_element();
  if (!element) return 0;
  switch (selector) {
    case 0: {
      auto package = EffectPackage::Read(element);
      // The bounds apply to what Read returns, so they are checked before the operations below,
      // where Merge receives the package's own lists as its source.
      const EffectLists& lists = *package->Lists();
      if (lists.Triggers.size() > EffectPackage::kMaxEntries ||
          lists.Records.size() > EffectPackage::kMaxEntries ||
          package->Aliases.size() > EffectPackage::kMaxEntries) {
        std::abort();
      }
      package->PreloadSprites();
      package->CanApply(nullptr, nullptr, nullptr);
      package->Activate(nullptr, 0, 0, 0, nullptr);
      package->Deactivate(nullptr);
      package->Merge(package->Lists().get());
      break;
    }
    case 1: {
      StopRulesAction stop;
      stop.Load(element);
      if (stop.GetKind() != 4) std::abort();
      // The answer is dropped; the call just has to complete for any loaded element.
      stop.Stops("x");
      StatFormulaAction formula;
      formula.Load(element);
      if (formula.GetKind() != 17 || !formula.IsLasting()) std::abort();
      break;
    }
    case 2: {
      HitEffectRecord record(element);
      if (record.GetKind() != HitEffectRecord::kKind) std::abort();
      break;
    }
    case 3: {
      QuestFlagCondition condition(element);
      FuzzContext context;
      condition.Evaluate(context);
      break;
    }
    case 5: {
      std::vector<NamedFloat> list;
      const int added = NamedFloatReader::ReadList(element, list);
      // The list starts empty, so the number added must equal its size. The negative test comes
      // first, so the cast sees only values from 0 up. Each entry takes several bytes of text, so
      // there can't be more entries than input bytes.
      if (added < 0 || static_cast<std::size_t>(added) != list.size() || list.size() > size) {
        std::abort();
      }
      NamedFloatTarget target;
      NamedFloatReader::ReadOne(element, target);
      NamedFloatReader::ReadThree(element, target);
      break;
    }
    case 6: {
      MoveInputDefinition input(element);
      // Mirroring replaces codes one for one, so neither side may gain or lose a pressed key.
      if (input.Combo().pressed.size() != input.Mirrored().pressed.size()) std::abort();
      ListCondition keyed(element);
      if (keyed.KeyIsSpecial() && keyed.Key().empty()) std::abort();
      // The condition over a situation made of the element's attribute values, by list.
      keyed.Load(element);
      FighterState situation;
      std::size_t index = 0;
      for (const pugi::xml_attribute attribute : element.attributes()) {
        // Attributes are dealt out in turn, and the remainder wraps the index back to the first
        // list. Values in a list add up, while a flag keeps its last write: with three flags,
        // attribute index 3 sets flag 0 to true.
        situation.situationLists[index % situation.situationLists.size()].emplace_back(attribute.value());
        situation.situationFlags[index % situation.situationFlags.size()] = (index & 1U) != 0;
        ++index;
      }
      const bool held = keyed.Evaluate(situation);
      // For the special key the result is "the list is empty", flipped by negate: an empty list
      // gives true, or false when negated. Roles outside 1 to 4 are left out because they read the
      // first list instead.
      if (keyed.KeyIsSpecial() && keyed.GetRole() >= 1 && keyed.GetRole() <= 4 &&
          held != (situation.SituationList(keyed.GetRole()).empty() != keyed.GetNegate())) {
        std::abort();
      }
      break;
    }
    default: {
      CachedBonusRecord record;
      record.Load(element);
      FuzzSubject subject;
      // Coordinates far beyond the range of an int, placed in the entity that stray indexes also
      // lead to.
      subject.entities[0].points[0] = Point2(1e30f, -1e30f);
      record.GetFirst(subject);
      record.GetSecondAsInt(subject);
      CachedBonusRecord copy(record);
      // Both getters have run on the source by now, and the copy must still start out as not
      // computed.
      if (copy.Computed()) std::abort();
      break;
    }
  }
  // A broken rule ends the process through abort, so the return value carries no verdict.
  return 0;
}

}  // namespace riposte::testing

// The libFuzzer entry of the standalone fuzz build (the test run calls FuzzFightRecords).
#ifdef RIPOSTE_FUZZ_FIGHT_RECORDS
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return riposte::testing::FuzzFightRecords(data, size);
}
#endif
