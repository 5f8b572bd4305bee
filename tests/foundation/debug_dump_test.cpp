/*
 * Checks that DebugDump writes a value as its type name followed by indented JSON, and as empty
 * text for null or for debug-only output outside debug mode.
 */
#include "foundation/json/debug_dump.h"

#include <gtest/gtest.h>

#include "platform/engine/debug.h"

namespace riposte {
namespace {

struct SampleMessage {
  int id = 7;
  std::string name = "jab";
};

// nlohmann finds this by argument-dependent lookup, so it must stay in the namespace of
// SampleMessage; ordered_json keeps id before name.
void to_json(nlohmann::ordered_json& out, const SampleMessage& message) {
  out = {{"id", message.id}, {"name", message.name}};
}

class DebugDumpTest : public ::testing::Test {
 protected:
  void TearDown() override { DiagnosticSwitches::SetDebugMode(false); }
};

TEST_F(DebugDumpTest, TypeNameThenIndentedJson) {
  const SampleMessage message;
  EXPECT_EQ(DebugDump::ToJsonText(message, false),
            "riposte::(anonymous namespace)::SampleMessage{\n  \"id\": 7,\n  \"name\": \"jab\"\n}");
}

TEST_F(DebugDumpTest, NullAndDebugOnly) {
  const SampleMessage* none = nullptr;
  const std::shared_ptr<SampleMessage> empty;
  const SampleMessage message;
  for (bool debug_mode : {false, true}) {
    DiagnosticSwitches::SetDebugMode(debug_mode);
    for (bool debug_only : {false, true}) {
      EXPECT_EQ(DebugDump::ToJsonText(none, debug_only), "");
      EXPECT_EQ(DebugDump::ToJsonText(empty, debug_only), "");
      EXPECT_EQ(DebugDump::ToJsonText(message, debug_only).empty(), debug_only && !debug_mode);
    }
  }
  // The loop leaves debug mode on. With it off, Log still adds an entry, whose message is empty.
  DiagnosticSwitches::SetDebugMode(false);
  engine::LogCapture log;
  DebugDump::Log(message);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].message, "");
}

}  // namespace
}  // namespace riposte
