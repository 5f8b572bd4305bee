/*
 * Checks the name tables and the text helpers built around them. Short names resolve to asset
 * names through NameMap, icon lookups also consult a resource loader, and TextUtils rewrites
 * marked names inside longer texts. The icon test replaces the loader with a stub, so its results
 * do not depend on real assets.
 */
#include "core/util/name_map.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/core_hosts.h"
#include "core/util/resource_names.h"
#include "platform/engine/assets.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

TEST(NameMap, TablesAndLookups) {
  const NameMap& map = NameMap::Instance();
  // The sizes are fixed on purpose: adding or removing an entry means updating the count here.
  EXPECT_EQ(map.Primary().size(), 57u);
  EXPECT_EQ(map.Secondary().size(), 62u);
  EXPECT_EQ(map.Prefixed().size(), 6u);
  EXPECT_EQ(map.Joined().size(), 5u);
  EXPECT_EQ(map.Wrapped().size(), 5u);
  std::set<std::string> joined, wrapped;
  for (const auto& [k, v] : map.Joined()) joined.insert(k);
  for (const auto& [k, v] : map.Wrapped()) wrapped.insert(k);
  // A key present in only one of these two tables fails here even when the sizes agree.
  EXPECT_EQ(joined, wrapped);

  EXPECT_EQ(NameMap::Resolve(std::string_view("coin")), "icons.coin");
  EXPECT_EQ(NameMap::Resolve(std::string_view("gold")), "icons.coin");  // a plain entry
  // An unknown name comes back unchanged, while an empty or absent one gives no value.
  EXPECT_EQ(NameMap::Resolve(std::string_view("unknown.name")), "unknown.name");
  EXPECT_EQ(NameMap::Resolve(std::string_view("")), std::nullopt);
  EXPECT_EQ(NameMap::Resolve(std::nullopt), std::nullopt);
  EXPECT_EQ(NameMap::ResolveSecond(std::string_view("fire")), "cards.fire");
  EXPECT_EQ(NameMap::ResolveAlt(std::string_view("monk")), "fighter_monk");
  // The same key yields a different form from each lookup: a dotted name here, a name with text on
  // both sides below.
  EXPECT_EQ(NameMap::ResolveFourth(std::string_view("luck")), "boosts.luck");
  EXPECT_EQ(NameMap::ResolveFifth(std::string_view("luck")), "boost_luck_glow");
}

TEST(NameMap, AddingAKeyTwiceFails) {
  NameMap::Table table;
  NameMap::AddPlain("a", "x", table);
  // The key was added through AddPlain, so the duplicate check covers the table whichever way an
  // entry is added.
  EXPECT_THROW(NameMap::AddJoined("a", "p", table), std::logic_error);
}

class IconPathTest : public engine::testing::EngineTest {
 protected:
};

TEST_F(IconPathTest, CommonFolderOrFallback) {
  CoreHosts::Modify([&](CoreHosts& hosts) { hosts.resourceLoader = [](const std::string& path) {
    std::vector<engine::Ref<engine::Object>> assets;
    // Only this one path yields an asset; every other path gets an empty list, which forces the
    // fallback.
    if (path == std::string(ResourceNameTexts::kCommonFolder) + "icons") {
      assets.push_back(engine::Object::New<engine::TextAsset>("", "icons.shield"));
    }
    return assets;
  }; });
  // Without this, lists cached before the stub was installed could still answer.
  ResourceCache::Clear();
  EXPECT_EQ(NameMap::GetIconPath(std::string_view("")), "");
  EXPECT_EQ(NameMap::GetIconPath(std::string_view("shield")), "icons.shield");
  // Nothing in the common folder: the fall-back icon, with and without the leading '.'.
  EXPECT_EQ(NameMap::GetIconPath(std::string_view("sword")), "misc.sword");
  EXPECT_EQ(NameMap::GetIconPath(std::string_view(".sword")), "misc.sword");
  EXPECT_EQ(NameMap::GetIconPathFromText("no marker here"), "no marker here");
  // The name starts at the marker, so "see " is dropped; ICON_x is not in the stub's folder and
  // takes the fallback.
  EXPECT_EQ(NameMap::GetIconPathFromText("see ICON_x"), "misc.ICON_x");
}

TEST(TextUtils, CapitalizeAfterMarker) {
  EXPECT_EQ(TextUtils::CapitalizeAfterMarker(std::string_view("^hello ^world")), "Hello world");
  // The text must begin with the marker; otherwise later markers stay as they are.
  EXPECT_EQ(TextUtils::CapitalizeAfterMarker(std::string_view("in ^middle")), "in ^middle");
  EXPECT_EQ(TextUtils::CapitalizeAfterMarker(std::string_view("^")), "");
  EXPECT_EQ(TextUtils::CapitalizeAfterMarker(std::nullopt), std::nullopt);
}

TEST(TextUtils, ReplaceMarkedNames) {
  // The marked name is replaced everywhere, also where it stands unmarked.
  EXPECT_EQ(TextUtils::ReplaceMarkedNames(std::string_view("a coin and [coin]")),
            "a <icon name=icons.coin> and [<icon name=icons.coin>]");
  // An opening marker as the very first character is not looked at.
  EXPECT_EQ(TextUtils::ReplaceMarkedNames(std::string_view("[coin] x")), "[coin] x");
  // A marked name the tables do not know stays untouched and does not stop the search for the next
  // one.
  EXPECT_EQ(TextUtils::ReplaceMarkedNames(std::string_view("x [nothing] [gem]")),
            "x [nothing] [<icon name=icons.gem>]");
  EXPECT_EQ(TextUtils::ReplaceMarkedNames(std::string_view("x [open")), "x [open");
}

TEST(TextUtils, SmallOperations) {
  EXPECT_EQ(TextUtils::StripQualifier("none", "p/"), "p/none");
  // With a slash the part after it is kept; without one, as in the next case, the part after the
  // dot.
  EXPECT_EQ(TextUtils::StripQualifier("sheet:a.b/c", "p/"), "p/c");
  EXPECT_EQ(TextUtils::StripQualifier("sheet:a.bc", "p/"), "p/bc");
  EXPECT_EQ(TextUtils::StripQualifier("other", "p/"), "other");
  EXPECT_EQ(TextUtils::PrefixIf(true, "x"), "~x");
  EXPECT_EQ(TextUtils::PrefixIf(false, "x"), "x");
  // Every occurrence changes, but only if the text starts with the prefix and does not already
  // carry the longer one.
  EXPECT_EQ(TextUtils::ReplacePrefix("ui_a_ui_b"), "ui_hd_a_ui_hd_b");
  EXPECT_EQ(TextUtils::ReplacePrefix("ui_hd_a"), "ui_hd_a");
  EXPECT_EQ(TextUtils::ReplacePrefix("a_ui_b"), "a_ui_b");
}

}  // namespace
}  // namespace riposte
