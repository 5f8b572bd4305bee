/*
 * Checks a keyed pool of reusable children through hooks that log each hide, show and release. Put
 * hides a child and stores it under its key, Take shows and returns the one stored last, and Clear
 * or the pool's destruction releases what is still held. The shared log proves both the order of
 * the hooks and that none runs twice.
 */
#include "fight/runtime/fighter_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Child {
  std::string name;
  bool shown = true;
};
using Pool = riposte::FighterPoolOf<std::shared_ptr<Child>>;

class FighterPoolTest : public ::testing::Test {
 protected:
  Pool::Hooks Hooks() {
    // The hooks write to the fixture's log, so a pool must not outlive the fixture; the tests keep
    // theirs local.
    return {[this](const auto& c) { c->shown = false; log.push_back("hide " + c->name); },
            [this](const auto& c) { c->shown = true; log.push_back("show " + c->name); },
            [this](const auto& c) { log.push_back("release " + c->name); }};
  }
  std::vector<std::string> log;
};

TEST_F(FighterPoolTest, TheChildReleasedLastIsReusedFirst) {
  Pool pool(Hooks());
  auto first = std::make_shared<Child>(Child{"first"});
  auto second = std::make_shared<Child>(Child{"second"});
  pool.Put("bat", first);
  pool.Put("bat", second);
  EXPECT_FALSE(second->shown);
  EXPECT_EQ(pool.Take("bat"), second);
  EXPECT_TRUE(second->shown);
  EXPECT_EQ(pool.Take("bat"), first);
  EXPECT_EQ(pool.Take("bat"), nullptr);  // empty list: none, and the list stays
  EXPECT_TRUE(pool.HasList("bat"));
  EXPECT_EQ(pool.Take("other"), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"hide first", "hide second", "show second",
                                           "show first"}));
}

TEST_F(FighterPoolTest, ClearReleasesEveryPooledChildForGood) {
  auto a = std::make_shared<Child>(Child{"a"});
  auto b = std::make_shared<Child>(Child{"b"});
  {
    Pool pool(Hooks());
    pool.Put("x", a);
    pool.Put("y", b);
    pool.Clear();
    EXPECT_FALSE(pool.HasList("x"));
    // A count of 1 means that the pool dropped its reference and the local pointer is the last
    // owner.
    EXPECT_EQ(a.use_count(), 1);
    log.clear();
    pool.Put("x", a);
  }  // a pool going away releases what it still holds
  EXPECT_EQ(log, (std::vector<std::string>{"hide a", "release a"}));
}

}  // namespace
