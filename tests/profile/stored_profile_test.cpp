/*
 * Checks how a stored profile reads and writes the attributes of one pugixml User element. Each
 * test loads XML into the fixture's document, builds a profile on its first node, and then looks
 * both at the profile's getters and at the raw attribute text, so a value that changes in memory
 * but not in the document is caught. The state is checked beside the values: clean, changed, or
 * save requested. The video view list is followed through its stored form as well, which is
 * comma-separated numbers, enciphered and then written as Base64.
 */
#include "profile/stored_profile.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>

#include "foundation/crypto/base64.h"
#include "foundation/crypto/crypto_utils.h"
#include "profile/profile_names.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

namespace profile_n = profile_names;

// The base with a save that only marks itself clean.
class Profile : public StoredProfile {
 public:
  using StoredProfile::StoredProfile;
  void Save() override { MarkClean(); }
};

class StoredProfileTest : public engine::testing::EngineTest {
 protected:
  // The returned node points into the fixture's document. Loading again destroys the earlier
  // nodes, so a profile built from a previous call must not be used after the next one.
  pugi::xml_node User(const char* xml) {
    document.load_string(xml);
    return document.first_child();
  }
  pugi::xml_document document;
};

TEST_F(StoredProfileTest, AUserWithoutAnIndexDrawsOneAndAsksForASave) {
  // A missing index, a zero and a text that is no number all count as having no index; pugixml
  // reads "x" as 0.
  for (const char* xml : {"<User/>", "<User uid=\"0\"/>", "<User uid=\"x\"/>"}) {
    Profile profile(User(xml));
    EXPECT_GE(profile.GetUserIndex(), 0) << xml;
    EXPECT_EQ(profile.GetState(), StoredData::kSaveRequested) << xml;
    EXPECT_EQ(document.first_child().attribute(profile_n::kUserIndexAttribute).as_int(),
              profile.GetUserIndex());
  }
  // The first output of the 31-bit generator seeded with the millisecond.
  EXPECT_EQ(StoredProfile::DrawUserIndex(0), 12345);
  // The product is unsigned, so it wraps instead of overflowing, and the mask clears the top bit
  // to keep the index non-negative. For 999 the sum is 1102411742100, which leaves 752630676 in 31
  // bits.
  EXPECT_EQ(StoredProfile::DrawUserIndex(999), static_cast<std::int32_t>((999u * 1103515245u + 12345u) & 0x7FFFFFFFu));

  // An index that is already there is kept, and merely reading the element must not ask for a
  // save. A negative purchase statistic is a valid value and is not clamped.
  Profile kept(User("<User uid=\"17\" spent=\"2.5\" purchases=\"3\" purchaseStat=\"-4\"/>"));
  EXPECT_EQ(kept.GetUserIndex(), 17);
  EXPECT_EQ(kept.GetState(), StoredData::kClean);
  EXPECT_FLOAT_EQ(kept.GetSpendTotal(), 2.5f);
  EXPECT_EQ(kept.GetPurchaseCount(), 3);
  EXPECT_EQ(kept.GetPurchaseStat(), -4);
}

TEST_F(StoredProfileTest, RaisingOnlyEverGrowsAndALowerValueTouchesNothing) {
  Profile profile(User("<User uid=\"1\" spent=\"5\" purchases=\"2\"/>"));
  // The equal values (5 and 2) and the lower one (4) must all be ignored: the state stays clean
  // and the text stays "5", so no needless save is asked for.
  profile.RaiseSpendTotal(5.0f);
  profile.RaiseSpendTotal(4.0f);
  profile.RaisePurchaseCount(2);
  EXPECT_EQ(profile.GetState(), StoredData::kClean);
  EXPECT_STREQ(document.first_child().attribute(profile_n::kSpendTotalAttribute).value(), "5");
  profile.RaiseSpendTotal(7.25f);
  profile.RaisePurchaseCount(3);
  EXPECT_STREQ(document.first_child().attribute(profile_n::kSpendTotalAttribute).value(), "7.25");
  EXPECT_STREQ(document.first_child().attribute(profile_n::kPurchaseCountAttribute).value(), "3");
  EXPECT_EQ(profile.GetState(), StoredData::kSaveRequested);
}

TEST_F(StoredProfileTest, TypedSettersWriteInvariantTextAndMarkOnlyLeavesAChange) {
  Profile profile(User("<User uid=\"1\"/>"));
  // The setter is held as a function so that the loop can reset the state before it runs.
  struct Case {
    std::function<void()> set;
    const char* name;
    const char* text;
  };
  // The integers sit at or beyond the 32-bit limits to show that nothing is narrowed or given a
  // wrong sign. Floats come out with at most seven significant digits here, so 1234567.8 becomes
  // "1234568" and 0.1 does not show its binary error.
  const Case cases[] = {
      {[&] { profile.SetInt("i", -2147483647 - 1); }, "i", "-2147483648"},
      {[&] { profile.SetUInt("u", 4294967295u); }, "u", "4294967295"},
      {[&] { profile.SetLong("l", -9000000000LL); }, "l", "-9000000000"},
      {[&] { profile.SetFloat("f", 0.1f); }, "f", "0.1"},
      {[&] { profile.SetFloat("g", 1234567.8f); }, "g", "1234568"},
      {[&] { profile.SetBool("t", true); }, "t", "True"},
      {[&] { profile.SetBool("n", false); }, "n", "False"},
  };
  for (const auto& c : cases) {
    // Without this reset the save request left by the previous setter would satisfy the check for
    // this one.
    profile.MarkClean();
    c.set();
    EXPECT_STREQ(document.first_child().attribute(c.name).value(), c.text) << c.name;
    EXPECT_EQ(profile.GetState(), StoredData::kSaveRequested) << c.name;
  }
  profile.MarkClean();
  // With true as the last argument the write ends in the changed state and does not request a
  // save, unlike the typed setters above.
  profile.WriteAttribute("m", "x", true);
  EXPECT_EQ(profile.GetState(), StoredData::kChanged);
}

TEST_F(StoredProfileTest, VideoViewListsRoundTripEncipheredAndDamagedTextReadsEmpty) {
  EXPECT_EQ(StoredProfile::EncodeVideoAdViews({}), "");
  std::vector<std::uint8_t> bytes{'1', ',', '2'};
  // The cipher works in place on the text "1,2", so it has to run before the Base64 step.
  CryptoUtils::Rc4(std::span<std::uint8_t>(bytes));
  EXPECT_EQ(StoredProfile::EncodeVideoAdViews({1, 2}), Base64::Encode(bytes));

  const std::string stored = StoredProfile::EncodeVideoAdViews({1700000000123LL, -5, 7});
  Profile profile(User(("<User uid=\"1\" videoViews=\"" + stored + "\"/>").c_str()));
  EXPECT_EQ(profile.GetVideoAdViews(), (std::vector<std::int64_t>{1700000000123LL, -5, 7}));

  // Parts that are not numbers are dropped; a text that is not Base64 gives an empty list.
  std::vector<std::uint8_t> mixed{'4', ',', 'x', ',', '9'};
  // Enciphering the text "4,x,9" lets the parser undo it with the same keystream; "x" is then
  // dropped and 4 and 9 stay in order.
  CryptoUtils::Rc4(std::span<std::uint8_t>(mixed));
  profile.ParseVideoAdViews(Base64::Encode(mixed));
  EXPECT_EQ(profile.GetVideoAdViews(), (std::vector<std::int64_t>{4, 9}));
  // The failed parse must replace the list {4, 9} left by the previous one, not keep it, and it
  // must log an error.
  profile.ParseVideoAdViews("%%not base64%%");
  EXPECT_TRUE(profile.GetVideoAdViews().empty());
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "video view"));

  // The list is empty after the failed parse, so one added view gives a size of exactly 1.
  profile.AddVideoAdView();
  EXPECT_EQ(profile.GetVideoAdViews().size(), 1u);
  profile.ClearVideoAdViews();
  EXPECT_STREQ(document.first_child().attribute(profile_n::kVideoAdViewsAttribute).value(), "");
}

}  // namespace
}  // namespace riposte
