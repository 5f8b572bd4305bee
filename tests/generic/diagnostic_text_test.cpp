/*
 * Fixes the exact text that the list and field dump helpers produce. The helpers append to a
 * string the caller passes in, and the list helpers take a function that writes one item, so the
 * tests compare whole strings, including separators and line ends.
 */
#include "generic/internal/diagnostic_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/debug.h"

namespace riposte {
namespace {

struct Named {
  std::string name;
  std::string ToString() const { return "<" + name + ">"; }
};

void WriteText(const std::string& item, std::string& builder) { builder += item; }

TEST(ListDump, NumberedListings) {
  struct Case {
    std::vector<std::string> items;
    std::optional<std::string> footer;
    const char* text;
  };
  const Case cases[] = {
      {{"a", "b"}, "", "Moves: 2\n\n01. a\n02. b\n"},
      {{"a", "b"}, "end", "Moves: 2\n\n01. a\n02. b\nend\n"},
      {{}, std::nullopt, "Moves: 0\n\n"},
      {{}, "end", "Moves: 0\n\nend\n"},
  };
  for (const Case& c : cases) {
    // The prefix shows that the text is appended and that what the builder already held is kept.
    std::string builder = "> ";
    ListDump::WriteNumbered(c.items, "Moves: ", c.footer, WriteText, builder);
    EXPECT_EQ(builder, std::string("> ") + c.text);
  }
  std::string report;
  // The count follows the title directly, so title "T" with one item starts "T1"; any space or
  // colon has to be part of the title.
  ListReport::Append(std::vector<std::string>{"x"}, "T", std::nullopt, WriteText, report);
  EXPECT_EQ(report, "T1\n\n01. x\n");

  engine::LogCapture log;
  ListDump::Log(std::vector<std::string>{"a"}, "Queue: ", std::nullopt, WriteText, true, false,
                false);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].type, engine::LogType::Log);
  EXPECT_EQ(log.entries()[0].message, "Queue: 1\n\n01. a\n");
}

TEST(FieldText, Entries) {
  std::string builder;
  FieldText::Append(builder, "on", true, "; ");
  FieldText::Append(builder, "count", -3, "; ");
  // 1 << 40 does not fit in 32 bits, so a narrowing conversion would show up in the text.
  FieldText::Append(builder, "big", int64_t{1} << 40, "; ");
  FieldText::Append(builder, "item", std::make_shared<Named>(Named{"jab"}), "; ");
  FieldText::Append(builder, "none", std::shared_ptr<Named>(), ".");
  EXPECT_EQ(builder, "on: True; count: -3; big: 1099511627776; item: <jab>; none: null.");
}

}  // namespace
}  // namespace riposte
