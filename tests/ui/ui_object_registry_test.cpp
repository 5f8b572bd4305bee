// The registry of the UI objects scripts placed: removal by exact name, first entry first, and
// the count holder of the badge panels.
#include "ui/ui_object_registry.h"

#include <gtest/gtest.h>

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
  registry.Add("arrow", first);
  registry.Add("Arrow", other);
  registry.Add("arrow", second);

  EXPECT_FALSE(registry.Remove("arrow ")) << "names match exactly";
  EXPECT_FALSE(registry.Remove(""));
  EXPECT_TRUE(registry.Remove("arrow"));
  Frame();
  EXPECT_FALSE(first) << "the first of the name went";
  EXPECT_TRUE(second);
  EXPECT_TRUE(other);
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
  engine::Object::DestroyImmediate(object);
  EXPECT_TRUE(registry.Remove("hint"));
  EXPECT_TRUE(registry.Entries().empty());
}

TEST(IntBoxTest, ReadsZeroUntilACountIsSetAndSharesIt) {
  auto box = std::make_shared<IntBox>();
  const std::shared_ptr<IntBox> shown = box;
  EXPECT_EQ(shown->Get(), 0);
  box->Set(-3);
  EXPECT_EQ(shown->Get(), -3);
}

}  // namespace
}  // namespace riposte
