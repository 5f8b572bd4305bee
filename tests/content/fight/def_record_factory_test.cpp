// The definition-record factory: element names to kinds, the kinds with classes loaded in
// document order, the rest logged and skipped, and the kinds installed from above.
#include "content/fight/def_record_factory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "content/fight/def_records.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

// Serves where only the owner's address matters, or where no template asks for a variable.
class NoResolvers : public RuleOwner {
 public:
  void BindResolvers(TextTemplate&) const override {}
};

// Answers the variables _level and _name.
class FighterOwner : public RuleOwner {
 public:
  // A resolver answers by writing a.value.text; for a name it does not know it leaves the value
  // untouched. Values are given as text even when a template calculates with them, as with the "7"
  // behind _level.
  void BindResolvers(TextTemplate& text) const override {
    text.SetVariableResolver([](TemplateResolveArgs& a) {
      if (a.variable == "_level") a.value.text = "7";
      if (a.variable == "_name") a.value.text = "Ana";
    });
  }
};

// Notes the owner it sees during Load. Looking at GetOwner afterwards could not show whether the
// factory had set it before the attributes were read.
class Kind12 : public KindedDefRecord {
 public:
  Kind12() : KindedDefRecord(12) {}
  void Load(pugi::xml_node element) override {
    LoadCommon(element);
    seenOwner = GetOwner();
  }
  const RuleOwner* seenOwner = nullptr;
};

class DefRecordFactoryTest : public ::testing::Test {
 protected:
  // The table of installed kinds is static, so a Kind12 maker left in it would give modeVariant a
  // class in the tests that expect none.
  void TearDown() override { DefRecordFactory::InstallKind(12, nullptr); }
};

TEST_F(DefRecordFactoryTest, ElementNamesGiveTheirKinds) {
  // Names are matched by case, and 0 stands for an unknown name. modeVariant has a number although
  // no class is built in for it: KindOf knows names, and whether a record can be made is a
  // separate question.
  const struct {
    const char* name;
    int kind;
  } cases[] = {{"templatePair", 2}, {"textPair", 6}, {"modeVariant", 12}, {"flagRecord", 15},
               {"TextPair", 0},     {"", 0},         {"six", 0}};
  for (const auto& c : cases) EXPECT_EQ(DefRecordFactory::KindOf(c.name), c.kind) << c.name;
}

TEST_F(DefRecordFactoryTest, ReadsKnownRecordsInOrderAndSkipsTheRest) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<list>
      <textPair first="a" second="b" side="opponent"/>
      <!-- a note -->
      <bogus first="x"/>
      <modeVariant/>
      loose text
      <textPair first="c" invert="1"/>
    </list>)"));
  const NoResolvers owner;
  engine::LogCapture log;
  const auto records = DefRecordFactory::ReadList(doc.first_child(), &owner);
  // Of the list's children only the two textPair elements become records. The loose text is passed
  // over without an error, as the count of two below shows.
  ASSERT_EQ(records.size(), 2u);
  const auto* first = dynamic_cast<const KindSixDef*>(records[0].get());
  const auto* second = dynamic_cast<const KindSixDef*>(records[1].get());
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->GetKind(), 6);
  EXPECT_EQ(first->first, "a");
  EXPECT_EQ(first->second, "b");
  // The side text is turned into a number: "opponent" gives 2, and a text it does not know, such
  // as the "x" used further down, gives 0.
  EXPECT_EQ(first->targetSide, 2);
  EXPECT_EQ(first->GetOwner(), &owner);
  EXPECT_EQ(second->first, "c");
  EXPECT_TRUE(second->invert);
  // The unknown name and the kind without a class, one line each.
  EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
  EXPECT_TRUE(log.Contains("bogus"));
  EXPECT_TRUE(log.Contains("modeVariant"));
}

TEST_F(DefRecordFactoryTest, TheKind2RecordRendersItsTwoTemplatesWithTheOwner) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<list>
      <templatePair first="_level*2" second="_name" side="opponent" invert="1"/>
      <templatePair first="?add]1,2]" second=""/>
    </list>)"));
  const FighterOwner owner;
  engine::LogCapture log;
  const auto records = DefRecordFactory::ReadList(doc.first_child(), &owner);
  ASSERT_EQ(records.size(), 2u);
  const auto* full = dynamic_cast<const TemplateRecordKind2*>(records[0].get());
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->GetKind(), 2);
  EXPECT_EQ(full->targetSide, 2);
  EXPECT_TRUE(full->invert);
  // The owner supplies "7" for _level and the template multiplies it by 2, so the text is "14".
  // Rendering therefore needs the owner that was handed to ReadList.
  EXPECT_EQ(full->RenderFirst(), "14");
  EXPECT_EQ(full->RenderSecond(), "Ana");

  // A template that does not parse is logged; it and an empty one render as the empty text.
  const auto* broken = dynamic_cast<const TemplateRecordKind2*>(records[1].get());
  ASSERT_NE(broken, nullptr);
  // A failed parse leaves the template pointer null but keeps the record in the list, so
  // RenderFirst has to cope with null.
  EXPECT_EQ(broken->first, nullptr);
  EXPECT_EQ(broken->RenderFirst(), "");
  EXPECT_EQ(broken->RenderSecond(), "");
  // Only the broken first template is logged; the empty second one is not an error.
  EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
  EXPECT_TRUE(log.Contains("templatePair.first"));
}

TEST_F(DefRecordFactoryTest, AnInstalledKindIsMadeWithItsOwnerBeforeItsLoad) {
  // The maker has to be installed before ReadList, which asks for it while it walks the elements.
  DefRecordFactory::InstallKind(12, [] { return std::make_shared<Kind12>(); });
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<list><modeVariant side="x"/><textPair/></list>)"));
  const NoResolvers owner;
  const auto records = DefRecordFactory::ReadList(doc.first_child(), &owner);
  ASSERT_EQ(records.size(), 2u);
  const auto* made = dynamic_cast<const Kind12*>(records[0].get());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->seenOwner, &owner);
  EXPECT_EQ(made->targetSide, 0);

  // Removing it brings back the "no class" answer; kinds outside 1..16 are refused.
  DefRecordFactory::InstallKind(12, nullptr);
  engine::LogCapture log;
  DefRecordFactory::InstallKind(0, [] { return std::make_shared<Kind12>(); });
  DefRecordFactory::InstallKind(DefRecordFactory::kMaxKind + 1, [] { return std::make_shared<Kind12>(); });
  // Counted before the Create call below, so the two errors belong to the two refused installs
  // alone.
  EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
  EXPECT_EQ(DefRecordFactory::Create(doc.first_child().first_child()), nullptr);
}

// The kind-15 record: its flag starts set, its load numbers it 15, and a copy by kind is a record
// of the same class with the fields and the flag of the record it was copied from.
TEST_F(DefRecordFactoryTest, TheFlagRecordIsNumbered15AndItsCopyKeepsClassFieldsAndFlag) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<list><flagRecord side="opponent" invert="1"/><textPair first="a"/></list>)"));
  const auto records = DefRecordFactory::ReadList(doc.first_child());
  ASSERT_EQ(records.size(), 2u);
  auto* flagged = dynamic_cast<FlagDefRecord15*>(records[0].get());
  ASSERT_NE(flagged, nullptr);
  EXPECT_EQ(flagged->GetKind(), 15);
  EXPECT_EQ(flagged->GetNumber(), 15);
  EXPECT_TRUE(flagged->flag);
  EXPECT_EQ(flagged->targetSide, 2);
  EXPECT_TRUE(flagged->invert);
  // A plain FlagDefRecord reports kind 12, unlike the 15 of the record the factory makes from a
  // flagRecord element.
  EXPECT_EQ(FlagDefRecord().GetKind(), 12);
  EXPECT_TRUE(FlagDefRecord().flag);

  // The flag starts set, so it is cleared before copying; a copy that merely built a fresh record
  // would otherwise pass.
  flagged->flag = false;
  const KindedDefRecordPtr copy = DefRecordFactory::Copy(*flagged);
  const auto* copied = dynamic_cast<const FlagDefRecord15*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, flagged);
  EXPECT_FALSE(copied->flag);
  EXPECT_EQ(copied->GetNumber(), 15);
  EXPECT_EQ(copied->targetSide, 2);
  const KindedDefRecordPtr six = DefRecordFactory::Copy(*records[1]);
  ASSERT_NE(dynamic_cast<const KindSixDef*>(six.get()), nullptr);
  EXPECT_EQ(dynamic_cast<const KindSixDef*>(six.get())->first, "a");

  engine::LogCapture log;
  // No maker is installed for kind 12 in this test, so the copy has no class to build and gives
  // null with one error.
  EXPECT_EQ(DefRecordFactory::Copy(Kind12()), nullptr) << "a kind whose class is above";
  EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

TEST_F(DefRecordFactoryTest, AListStopsAtItsBound) {
  pugi::xml_document doc;
  pugi::xml_node list = doc.append_child("list");
  // Ten elements more than the bound: the result holds exactly kMaxRecords, and the surplus is
  // logged once, not ten times.
  for (std::size_t i = 0; i < DefRecordFactory::kMaxRecords + 10; ++i) list.append_child("textPair");
  engine::LogCapture log;
  EXPECT_EQ(DefRecordFactory::ReadList(list).size(), DefRecordFactory::kMaxRecords);
  EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
  // A null node reads as an empty list.
  EXPECT_TRUE(DefRecordFactory::ReadList(pugi::xml_node()).empty());
}

}  // namespace
}  // namespace riposte
