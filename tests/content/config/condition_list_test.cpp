/*
 * Checks conditions that test a subject, made of a number and a text, first one by one and then
 * joined in a list. Each condition is built from an XML element and asked about a subject, with
 * inversion applied to its own answer. The list holds only when its conditions all hold, so an
 * empty one does. Item type names become numbers through a hook in the shared content hosts, which
 * has to be set before the type condition is used and is cleared at the end.
 */
#include "content/config/condition_list.h"
#include "content/content_hosts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <pugixml.hpp>

namespace riposte {
namespace {

// The caller owns the document because the node handed to the condition points into it; loading
// again discards the earlier nodes.
std::shared_ptr<EntryTextCondition> Text(const char* xml, pugi::xml_document& doc) {
  doc.load_string(xml);
  return std::make_shared<EntryTextCondition>(doc.first_child());
}

TEST(ConditionListTest, EntryTextsAndItemTypesInOneList) {
  // The list holds two conditions at once, so each has a document of its own.
  pugi::xml_document a, b, c;
  const ConditionSubject jab{1, "jab"}, kick{2, "kick"};
  struct Case {
    const char* xml;
    bool jabHolds, kickHolds;
  };
  const Case cases[] = {
      {"<t/>", true, true},                     // an empty text matches every subject
      {"<t invert='true'/>", false, false},     // and inverted none
      {"<t id='jab'/>", true, false},
      {"<t id='jab' invert='true'/>", false, true},
      {"<t id='Jab'/>", false, false},          // ordinal comparison
  };
  for (const Case& k : cases) {
    const auto condition = Text(k.xml, a);
    EXPECT_EQ(condition->GetKind(), 16);
    EXPECT_EQ(condition->Check(jab), k.jabHolds) << k.xml;
    EXPECT_EQ(condition->Check(kick), k.kickHolds) << k.xml;
  }

  ConditionList list;
  EXPECT_TRUE(list.AllHold(jab)) << "an empty list holds";
  ContentHosts::Modify([&](ContentHosts& hosts) { hosts.conditionCode = [](const std::string& name) { return name == "weapon" ? 1 : 0; }; });
  b.load_string("<type type='weapon'/>");
  list.Add(std::make_shared<ItemTypeListCondition>(b.first_child()));
  list.Add(Text("<t id='jab'/>", c));
  EXPECT_TRUE(list.AllHold(jab));
  EXPECT_FALSE(list.AllHold(kick));
  // Type 1 matches weapon, but the text is not jab.
  EXPECT_FALSE(list.AllHold({1, "kick"})) << "the second condition fails";
  EXPECT_FALSE(list.AllHold({2, "jab"})) << "the first condition fails";
  ContentHosts::Modify([&](ContentHosts& hosts) { hosts.conditionCode = nullptr; });
}

}  // namespace
}  // namespace riposte
