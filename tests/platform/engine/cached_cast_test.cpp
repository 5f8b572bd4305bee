/*
 * Compares the cached casts with dynamic_cast over a small class tree, for hits, misses and null,
 * with the object types mixed so that a remembered answer for one type cannot pass for another.
 */
#include "platform/engine/cached_cast.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Base {
  virtual ~Base() = default;
};
struct Side {
  virtual ~Side() = default;
};
struct Plain : Base {};
// Side is a second base here, so a cast from Base to Side must move the pointer, not just approve
// it.
struct Both : Base, Side {};
struct MoreBoth : Both {};

TEST(CachedCastTest, AnswersAsDynamicCastWhateverTypeWasAskedFirst) {
  // Asked in turns, so each answer follows a remembered one of another type.
  Plain plain;
  Both both;
  MoreBoth more;
  Base* objects[] = {&plain, &both, &more, &plain, &more, &both, &both, &plain};
  for (Base* object : objects) {
    EXPECT_EQ(CachedCast<Side>(object), dynamic_cast<Side*>(object));
    EXPECT_EQ(CachedCast<Both>(object), dynamic_cast<Both*>(object));
    EXPECT_EQ(CachedDowncast<Both>(object), dynamic_cast<Both*>(object));
    EXPECT_EQ(CachedDowncast<Plain>(object), dynamic_cast<Plain*>(object));
  }
  EXPECT_EQ(CachedCast<Side>(static_cast<Base*>(nullptr)), nullptr);
  EXPECT_EQ(CachedDowncast<Both>(static_cast<Base*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace engine
