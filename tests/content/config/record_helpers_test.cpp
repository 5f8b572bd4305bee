// Small records of the definitions and the rules: the code condition, priority lists, content
// records, value references and the counter range.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "content/internal/config/code_condition.h"
#include "content/internal/config/content_records.h"
#include "content/internal/config/priority_list.h"
#include "content/config/counter_range_record.h"
#include "content/config/kind_coded_record.h"
#include "content/config/value_ref.h"
#include "platform/engine/debug.h"
#include "tests/support/rule_subject_fake.h"

namespace riposte {
namespace {

using engine::LogType;

// The returned node points into the caller's document, which must outlive it and must not be
// parsed into again while the node is in use.
pugi::xml_node RecordHelpersParse(pugi::xml_document& doc, const char* text) {
  EXPECT_TRUE(doc.load_string(text));
  return doc.document_element();
}

// ResolveCode comes after SetValue because it turns the stored text into the code. The negate flag
// plays no part in the code itself.
CodeCondition Code(const std::string& value, bool negate = false) {
  CodeCondition c;
  c.SetValue(value);
  c.set_negate(negate);
  c.ResolveCode();
  return c;
}

TEST(CodeConditionTest, TheSevenTextsGiveOneToSevenAndAnythingElseZero) {
  engine::LogCapture log;
  // Each text's position plus one is its code, so reordering kCodeTexts would change the codes.
  // Code 0 is left for a text that is not in the table.
  for (std::size_t i = 0; i < CodeCondition::kCodeTexts.size(); ++i) {
    EXPECT_EQ(Code(std::string(CodeCondition::kCodeTexts[i])).GetCode(), static_cast<int>(i) + 1);
  }
  EXPECT_EQ(log.Count(LogType::Error), 0u);
  for (const char* other : {"", "Raid", "raid ", "eighth"}) {
    SCOPED_TRACE(other);
    // Cleared for each text so that the count of one holds for that text alone.
    log.Clear();
    EXPECT_EQ(Code(other).GetCode(), 0);
    EXPECT_EQ(log.Count(LogType::Error), 1u);
  }
  CodeCondition fresh;
  EXPECT_EQ(fresh.kind(), 1);
  EXPECT_EQ(fresh.GetCode(), 0);
  EXPECT_FALSE(fresh.negate());
}

TEST(CodeConditionTest, MatchesComparesCodesAndRefusesAnotherClass) {
  engine::LogCapture log;
  pugi::xml_document doc;
  CodeCondition loaded;
  // Load resolves the code itself, so no separate call is needed as in the helper above.
  loaded.Load(RecordHelpersParse(doc, "<c value='raid' negate='true'/>"));
  EXPECT_EQ(loaded.GetCode(), 3);
  EXPECT_TRUE(loaded.negate());

  EXPECT_TRUE(Code("raid").Matches(Code("raid")));
  EXPECT_FALSE(Code("raid").Matches(Code("tower")));
  // The codes are equal, but the loaded condition is negated, so equality becomes a mismatch and
  // the different text on the next line a match.
  EXPECT_FALSE(loaded.Matches(Code("raid")));
  EXPECT_TRUE(loaded.Matches(Code("tower")));
  // Two unknown texts share code 0.
  EXPECT_TRUE(Code("x").Matches(Code("y")));

  ListMatchCondition other;
  EXPECT_FALSE(Code("raid").Matches(other));
  EXPECT_FALSE(Code("raid", true).Matches(other));  // a refusal is never inverted into a match
  EXPECT_TRUE(log.Contains(LogType::Error, "kind 5"));
}

// The name tells records of equal priority apart, so the test can see which were picked and in
// what order.
struct Prioritised {
  std::int32_t priority;
  char name;
};

TEST(PriorityListTest, HighestAndTheRecordsThatHaveIt) {
  const std::vector<Prioritised> empty;
  std::vector<Prioritised> out;
  // An empty list answers with the smallest int32, which is also a legal priority, so this result
  // alone does not tell a caller that the list is empty.
  EXPECT_EQ(PriorityList::Highest(empty), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(PriorityList::CollectHighest(empty, out), 0);
  EXPECT_TRUE(out.empty());

  const std::vector<Prioritised> list = {{2, 'a'}, {-5, 'b'}, {7, 'c'}, {7, 'd'}, {1, 'e'}};
  EXPECT_EQ(PriorityList::Highest(list), 7);
  out.push_back({0, 'z'});  // appended after what is there
  // Two records share the highest priority, 7. The return value counts only those appended, so it
  // is 2 although the output then holds three, and the tied records keep their list order.
  EXPECT_EQ(PriorityList::CollectHighest(list, out), 2);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[1].name, 'c');
  EXPECT_EQ(out[2].name, 'd');

  // The smallest value is a priority like any other; pointers work too.
  auto low = std::make_shared<Prioritised>(Prioritised{std::numeric_limits<std::int32_t>::min(), 'm'});
  const std::vector<std::shared_ptr<Prioritised>> pointers = {low};
  std::vector<std::shared_ptr<Prioritised>> picked;
  // The record is picked although its priority equals the starting value of the search; a strict
  // comparison against that start would lose it.
  EXPECT_EQ(PriorityList::CollectHighest(pointers, picked), 1);
}

TEST(ContentRecordTest, KindsAndTheirLoadAtConstruction) {
  engine::LogCapture log;
  // Declared outside the inner block so that both records outlive the document they were built
  // from.
  std::unique_ptr<ListContentRecord> list;
  std::unique_ptr<ElementContentRecord> single;
  {
    pugi::xml_document doc;
    pugi::xml_node element =
        RecordHelpersParse(doc, "<list a='1'><x/><!-- c --><y/>text<z/></list>");
    list = std::make_unique<ListContentRecord>(element);
    single = std::make_unique<ElementContentRecord>(element);
  }
  // The document is gone; the records keep their own copies.
  EXPECT_EQ(list->GetKind(), 0);
  // Only the child elements x, y and z are kept; the comment and the loose text between them are
  // skipped.
  ASSERT_EQ(list->GetList().size(), 3u);
  EXPECT_STREQ(list->GetList()[2].name(), "z");
  EXPECT_EQ(single->GetKind(), 2);
  EXPECT_STREQ(single->GetElement().attribute("a").value(), "1");
  EXPECT_TRUE(single->GetText().empty());
  EXPECT_FALSE(ContentRecord(5).GetElement());

  std::string many = "<list>";
  // The <= makes one child more than the limit, the smallest input that must be cut. The record
  // keeps the first kMaxChildren and logs an error.
  for (std::size_t i = 0; i <= ListContentRecord::kMaxChildren; ++i) many += "<e/>";
  many += "</list>";
  pugi::xml_document doc;
  ListContentRecord big(RecordHelpersParse(doc, many.c_str()));
  EXPECT_EQ(big.GetList().size(), ListContentRecord::kMaxChildren);
  EXPECT_TRUE(log.Contains(LogType::Error, "more than"));
}

TEST(ValueRefTest, ConstructorsAndTheComparisonsReferences) {
  const ValueRef plain;
  EXPECT_EQ(plain.side, 0);
  EXPECT_EQ(plain.valueKind, 0);
  EXPECT_EQ(plain.number, 0.0f);
  EXPECT_TRUE(plain.names.empty());
  // A reference built on its own has this flag set, while the two inside a ValueComparison start
  // with it cleared, as checked at the end of this test.
  EXPECT_TRUE(plain.extraFlag);

  pugi::xml_document doc;
  const ValueRef opponent(RecordHelpersParse(doc, "<v side='opponent' value='4'/>"));
  EXPECT_EQ(opponent.side, 2);
  EXPECT_EQ(opponent.valueKind, 4);
  const ValueRef self(RecordHelpersParse(doc, "<v/>"));
  // Loading an element without a side gives 1, unlike the 0 of a default-constructed reference.
  EXPECT_EQ(self.side, 1);

  const ValueComparison comparison;
  EXPECT_EQ(comparison.op, 0);
  EXPECT_FALSE(comparison.left.extraFlag);
  EXPECT_FALSE(comparison.right.extraFlag);
}

TEST(IndexedRefTest, KeepsItsReferenceAndIndex) {
  auto entry = std::make_shared<std::string>("raid entry");
  const IndexedRef<std::string> ref(entry, 3);
  EXPECT_EQ(ref.GetKindCode(), 1);
  EXPECT_EQ(ref.GetSecond(), 0);
  EXPECT_EQ(ref.GetIndex(), 3);
  EXPECT_EQ(ref.GetReference(), entry);
}

// Answers only for value kind 3, so a record asking for another kind would see 0. The read count
// is mutable because the getter is const.
class CounterFighter : public testing::FakeRuleFighter {
 public:
  using FakeRuleFighter::FakeRuleFighter;
  int GetRuleValue(int kind) const override {
    ++reads;
    return kind == 3 ? counter : 0;
  }
  int counter = 0;
  mutable int reads = 0;
};

TEST(CounterRangeRecordTest, TheSubjectsCounterWithinTheRenderedBounds) {
  CounterFighter self("self"), other("other");
  self.opponent = &other;
  struct Case {
    const char* element;
    int selfCounter, otherCounter;
    bool expected;
  };
  // Both bounds are inclusive, and a missing bound does not limit: 1000 passes with only a
  // minimum, and -3 passes with only a maximum of 0. In the opponent rows the two counters fall on
  // different sides of the minimum, so reading the wrong fighter would flip the answer.
  const Case cases[] = {
      {"<r min='2' max='4'/>", 2, 0, true},
      {"<r min='2' max='4'/>", 4, 0, true},
      {"<r min='2' max='4'/>", 1, 0, false},
      {"<r min='2' max='4'/>", 5, 0, false},
      {"<r min='2'/>", 1000, 0, true},
      {"<r max='0'/>", -3, 0, true},
      {"<r side='opponent' min='3'/>", 9, 2, false},
      {"<r side='opponent' min='3'/>", 0, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    pugi::xml_document doc;
    CounterRangeRecord record;
    record.Load(RecordHelpersParse(doc, c.element));
    self.counter = c.selfCounter;
    other.counter = c.otherCounter;
    EXPECT_EQ(record.GetKindCode(), 3);
    EXPECT_EQ(record.Test(&self), c.expected);
  }

  // A side code that names neither fighter answers false without reading a counter.
  pugi::xml_document doc;
  CounterRangeRecord nobody;
  nobody.Load(RecordHelpersParse(doc, "<r side='nobody' min='0'/>"));
  // The loop above has already raised the counts, so they start again from zero. Its last row left
  // counters of 0 and 3, both within min='0', so false here comes from the side code and not from
  // the range.
  self.reads = other.reads = 0;
  EXPECT_FALSE(nobody.Test(&self));
  EXPECT_EQ(self.reads + other.reads, 0);
}

}  // namespace
}  // namespace riposte
