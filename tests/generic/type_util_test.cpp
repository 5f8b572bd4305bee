/*
 * Checks the casts of TypeUtil on raw pointers, shared pointers and std::any, and the null check
 * of Guard. A cast to a type the object does not have gives null and Is gives false, while
 * Guard::NotNull returns its argument or throws an error that carries the parameter's name.
 */
#include "generic/type_util.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

namespace {

using riposte::ArgumentNullError;
using riposte::Guard;
using riposte::TypeUtil;

struct TypeUtilMessage {
  virtual ~TypeUtilMessage() = default;
};
struct ClanMessage : TypeUtilMessage {};
// Unrelated to TypeUtilMessage but polymorphic too, so the cast across can be tried at run time
// and end in null.
struct Other {
  virtual ~Other() = default;
};

TEST(TypeUtilTest, AsTypeAndIs) {
  ClanMessage clan;
  TypeUtilMessage* base = &clan;
  EXPECT_EQ(TypeUtil::AsType<ClanMessage>(base), &clan);
  EXPECT_EQ(TypeUtil::AsType<TypeUtilMessage>(&clan), &clan);
  Other other;
  EXPECT_EQ(TypeUtil::AsType<TypeUtilMessage>(&other), nullptr);
  EXPECT_FALSE(TypeUtil::Is<TypeUtilMessage>(static_cast<Other*>(nullptr)));
  EXPECT_TRUE(TypeUtil::Is<ClanMessage>(base));

  std::shared_ptr<TypeUtilMessage> shared = std::make_shared<ClanMessage>();
  EXPECT_EQ(TypeUtil::AsType<ClanMessage>(shared).get(), shared.get());
  EXPECT_FALSE(TypeUtil::Is<Other>(shared));

  const std::any boxed = 5LL;
  EXPECT_EQ(*TypeUtil::AsType<long long>(boxed), 5);
  // std::any matches the exact stored type only: a long long is not converted to int.
  EXPECT_FALSE(TypeUtil::Is<int>(boxed));
  EXPECT_FALSE(TypeUtil::Is<int>(std::any()));
}

TEST(GuardTest, NotNull) {
  int x = 3;
  EXPECT_EQ(Guard::NotNull(&x), &x);
  auto p = std::make_shared<int>(1);
  EXPECT_EQ(Guard::NotNull(p, "p"), p);
  EXPECT_THROW(Guard::NotNull(static_cast<int*>(nullptr)), engine::ArgumentNullException);
  try {
    Guard::NotNull(std::shared_ptr<int>(), "record");
    FAIL();
  } catch (const ArgumentNullError& e) {
    EXPECT_EQ(e.ParamName(), "record");
  }
}

}  // namespace
