// The registry of the UI objects scripts placed: removal by exact name, first entry first, the
// events its followers hear, and the count holder of the badge panels.
#include "ui/ui_object_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generic/int_box.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

class UiObjectRegistryTest : public engine::testing::EngineTest {};

TEST_F(UiObjectRegistryTest, RemoveTakesTheFirstEntryOfTheExactNameAndDestroysItsObject) {
  UiObjectRegistry registry;
  auto first = engine::GameObject::Create("first");
  auto second = engine::GameObject::Create("second");
  auto other = engine::GameObject::Create("other");
  // Two entries share a name, with one between them that differs only in case. A match that
  // ignored case or took the last entry would leave a different list behind.
  registry.Add("arrow", first);
  registry.Add("Arrow", other);
  registry.Add("arrow", second);

  EXPECT_FALSE(registry.Remove("arrow ")) << "names match exactly";
  EXPECT_FALSE(registry.Remove(""));
  EXPECT_TRUE(registry.Remove("arrow"));
  // A frame passes before the references are read, so a destruction put off to the end of the
  // frame counts as well.
  Frame();
  EXPECT_FALSE(first) << "the first of the name went";
  EXPECT_TRUE(second);
  EXPECT_TRUE(other);
  // Of arrow, Arrow, arrow the first is gone, so the entry in the other case now stands at index 0
  // and the rest keep their order.
  ASSERT_EQ(registry.Entries().size(), 2u);
  EXPECT_EQ(registry.Entries()[0].name, "Arrow");
  EXPECT_TRUE(registry.Remove("arrow"));
  EXPECT_FALSE(registry.Remove("arrow"));
  EXPECT_EQ(registry.Entries().size(), 1u);
}

TEST_F(UiObjectRegistryTest, AnEntryWhoseObjectIsGoneIsStillRemovedByName) {
  UiObjectRegistry registry;
  auto object = engine::GameObject::Create("placed");
  registry.Add("hint", object);
  // The entry now holds a dead reference. Remove must still drop it and return true, or the name
  // would stay listed.
  engine::Object::DestroyImmediate(object);
  EXPECT_TRUE(registry.Remove("hint"));
  EXPECT_TRUE(registry.Entries().empty());
}

TEST_F(UiObjectRegistryTest, EachChangeIsHeardOnceAfterItHappened) {
  UiObjectRegistry registry;
  std::vector<std::string> heard;
  // Each handler writes down the entry count it sees, which proves the order: "added hint 1" can
  // only appear if the list grew before the event.
  registry.Added.Add(engine::Delegate<void(const std::string&)>(this, [&](const std::string& name) {
    heard.push_back("added " + name + " " + std::to_string(registry.Entries().size()));
  }));
  registry.Removed.Add(engine::Delegate<void(const std::string&)>(this, [&](const std::string& name) {
    heard.push_back("removed " + name + " " + std::to_string(registry.Entries().size()));
  }));
  registry.Cleared.Add(engine::Delegate<void()>(this, [&] { heard.push_back("cleared " + std::to_string(registry.Entries().size())); }));
  auto kept = engine::GameObject::Create("kept");
  registry.Add("hint", engine::GameObject::Create("placed"));
  registry.Add("badge", kept);
  // A miss returns false and raises nothing, so the expected list has no line for it.
  EXPECT_FALSE(registry.Remove("missing"));
  EXPECT_TRUE(registry.Remove("hint"));
  registry.Clear();
  Frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"added hint 1", "added badge 2", "removed hint 1", "cleared 0"}));
  EXPECT_TRUE(kept) << "a clear lets the objects be";
}

TEST(IntBoxTest, ReadsZeroUntilACountIsSetAndSharesIt) {
  auto box = std::make_shared<IntBox>();
  // A second owner of the same box: a count set through one pointer is read through the other.
  const std::shared_ptr<IntBox> shown = box;
  EXPECT_EQ(shown->Get(), 0);
  box->Set(-3);
  EXPECT_EQ(shown->Get(), -3);
}

}  // namespace
}  // namespace riposte
