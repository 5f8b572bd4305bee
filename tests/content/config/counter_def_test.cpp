// A counter definition's value, flag and type from its element, its condition tree, and what a
// merge copies.
#include <gtest/gtest.h>

#include <string>

#include <pugixml.hpp>

#include "content/config/content_conditions.h"
#include "content/config/counter_table.h"
#include "content/content_hosts.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

// The type comes from two attributes: raid set to true gives 2, otherwise mode true gives 0, mode
// false gives 1, and a missing or unknown mode gives 3.
TEST(CounterDefTest, ValueFlagAndTypeComeFromTheElement) {
  struct Case {
    const char* xml;
    float value;
    bool flag;
    int type;
  };
  const Case cases[] = {
      {R"(<c name="a"/>)", 0.0f, false, 3},
      {R"(<c name="a" value="2.5" flag="true" mode="true"/>)", 2.5f, true, 0},
      {R"(<c name="a" mode="false"/>)", 0.0f, false, 1},
      // The raid switch wins over the mode text.
      {R"(<c name="a" raid="true" mode="false"/>)", 0.0f, false, 2},
      {R"(<c name="a" raid="false" mode="maybe"/>)", 0.0f, false, 3},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(c.xml)) << c.xml;
    const CounterDef def(doc.first_child());
    EXPECT_FLOAT_EQ(def.value, c.value) << c.xml;
    EXPECT_EQ(def.flag, c.flag) << c.xml;
    EXPECT_EQ(def.type, c.type) << c.xml;
  }
}

TEST(CounterDefTest, TheTrackerFollowsTheNameTableAfterAResetAndAMergeCopiesTheFields) {
  engine::LogCapture log;
  int code = 4;
  // The hook captures the local by reference, so assigning to code later changes what duel
  // resolves to without installing a new hook. For the same reason it must be cleared before the
  // test returns.
  ContentHosts::Modify([&](ContentHosts& hosts) { hosts.conditionCode = [&code](const std::string& name) { return name == "duel" ? code : 0; }; });
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<c name="a" mode="false" value="3"><code type="duel"/></c>)"));
  const CounterDef def(doc.first_child());
  ASSERT_TRUE(def.tracker);
  EXPECT_TRUE(def.tracker->Evaluate(ContentContext{4}));
  EXPECT_FALSE(def.tracker->Evaluate(ContentContext{0}));
  // The tree has already resolved duel to 4 and keeps that number, so the change has no effect
  // until the reset.
  code = 7;
  EXPECT_TRUE(def.tracker->Evaluate(ContentContext{4})) << "read once, until reset";
  // After the reset the name is looked up again and gives 7, so 7 now matches and 4 no longer
  // does.
  const_cast<CounterDef&>(def).ResetTracker();
  EXPECT_TRUE(def.tracker->Evaluate(ContentContext{7}));
  EXPECT_FALSE(def.tracker->Evaluate(ContentContext{4}));

  // Starts with type 3 and kind 1, which makes it visible which fields the merge overwrites.
  CounterDef target("b", "B", 1);
  EXPECT_EQ(target.type, 3);
  // Takes over type, value and condition tree but leaves the kind alone.
  target.CopyFrom(def);
  EXPECT_EQ(target.type, 1);
  EXPECT_FLOAT_EQ(target.value, 3.0f);
  EXPECT_EQ(target.kind, 1) << "kind 1 stays";
  EXPECT_TRUE(target.tracker->Evaluate(ContentContext{7}));
  // Without children the tree is an empty all-of group: it holds.
  pugi::xml_document plain;
  ASSERT_TRUE(plain.load_string(R"(<c name="p"/>)"));
  // The temporary definition lives until the end of the full expression, so its tree is still
  // there when it is evaluated.
  EXPECT_TRUE(CounterDef(plain.first_child()).tracker->Evaluate(ContentContext{123}));
  ContentHosts::Modify([&](ContentHosts& hosts) { hosts.conditionCode = nullptr; });
}

}  // namespace
}  // namespace riposte
