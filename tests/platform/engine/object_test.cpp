#include "platform/engine/object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/world.h"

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

// Objects that note their end, to see what the world frees and in which order.
class Noted : public engine::Object {
 public:
  Noted(std::string name, std::vector<std::string>* ends) : Object(std::move(name)), ends_(ends) {}
  ~Noted() override { ends_->push_back(name()); }

 private:
  std::vector<std::string>* ends_;
};

TEST(ObjectTest, TheWorldFreesWhatItOwnsAndNothingElse) {
  auto& world = engine::detail::World::Get();
  std::vector<std::string> ends;
  auto own = std::make_unique<Noted>("own", &ends);
  engine::Ref<Noted> first = engine::Object::New<Noted>("first", &ends);
  engine::Ref<Noted> buried = engine::Object::New<Noted>("buried", &ends);
  engine::Ref<Noted> last = engine::Object::New<Noted>("last", &ends);
  EXPECT_TRUE(world.Owns(first.get()));
  EXPECT_FALSE(world.Owns(own.get()));

  // Buried: dead at once, freed at the next safe point; burying again changes nothing.
  world.Bury(buried.get());
  EXPECT_FALSE(buried);
  EXPECT_TRUE(ends.empty());
  world.FlushGraveyard();
  EXPECT_EQ(ends, std::vector<std::string>{"buried"});

  // A reset frees the rest of what the world owns, newest first, and leaves the others.
  world.Bury(own.get());
  world.FlushGraveyard();
  world.Reset();
  EXPECT_FALSE(first);
  EXPECT_FALSE(last);
  EXPECT_EQ(ends, (std::vector<std::string>{"buried", "last", "first"}));
  own.reset();
  EXPECT_EQ(ends.back(), "own");
}

}  // namespace
