#include "platform/engine/object.h"

#include <gtest/gtest.h>

namespace {

class Thing : public engine::Object {
 public:
  Thing() : Object("thing") {}
};

TEST(ObjectTest, RefTurnsNullWhenTargetDies) {
  auto thing = std::make_unique<Thing>();
  engine::Ref<Thing> ref = thing.get();
  EXPECT_TRUE(ref);
  EXPECT_LT(ref->GetInstanceID(), 0);
  thing.reset();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(ref == nullptr);
}

}  // namespace
