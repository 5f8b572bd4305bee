// The sample condition tree read with its named record, and the empty input pattern.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/config/content_conditions.h"
#include "content/config/input_combo.h"
#include "content/content_hosts.h"
#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

TEST(ConditionTreeTest, TheSampleTreeReadsLeavesGroupsAndItsNamedRecord) {
  // Maps block to 4, throw to 7 and other names to 0; it is in place before the tree is read and
  // evaluated.
  ContentHosts::Modify([&](ContentHosts& hosts) { hosts.conditionCode = [](const std::string& name) { return name == "block" ? 4 : name == "throw" ? 7 : 0; }; });
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((testing::SourceRoot() / "assets" / "data" / "entry_conditions.xml").c_str()));
  ContentConditionGroup root;
  std::vector<NamedRecord> records;
  engine::LogCapture log;
  // One pass splits the children: conditions go into the root, while the named record goes into
  // the separate list and does not count as a child.
  ConditionTree::ReadInto(doc.document_element().child("tree"), root, records);
  root.Prepare();
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
  // Fatal, since the next lines index into the children.
  ASSERT_EQ(root.GetChildren().size(), 2u);
  EXPECT_EQ(root.GetChildren()[0]->GetKind(), 1);
  EXPECT_EQ(root.GetChildren()[1]->GetKind(), 2);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].name, "counter_window");
  // block and (throw or not block): never both for one code.
  EXPECT_FALSE(root.Evaluate(ContentContext{4}));
  // Code 4 passes the first child but fails the group, being neither throw nor something other
  // than block. Code 7 passes the group through throw but fails the first child, so no single code
  // satisfies both.
  EXPECT_FALSE(root.Evaluate(ContentContext{7}));
  ContentHosts::Modify([&](ContentHosts& hosts) { hosts.conditionCode = nullptr; });
}

TEST(ConditionTreeTest, ANewInputPatternIsEmpty) {
  // Default construction alone has to give the empty state, with the number array zeroed too.
  const InputPattern pattern;
  EXPECT_TRUE(pattern.pressed.empty() && pattern.held.empty() && pattern.released.empty());
  for (int value : pattern.attached.values) EXPECT_EQ(value, 0);
  EXPECT_EQ(pattern.mode, 0);
  EXPECT_FALSE(pattern.flag);
}

}  // namespace
}  // namespace riposte
