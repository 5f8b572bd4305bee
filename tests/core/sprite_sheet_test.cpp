/*
 * Checks how sprite sheets are found, parsed and sorted. One route goes through SpriteSheet::Get,
 * which looks a resource up by name and shares the result through a static cache. The other feeds
 * XML text straight to SpriteSheet::FromDocument, with FrameDoc wrapping a single frame's body and
 * Parse building the document. The fixture empties the cache around each test, so a sheet changed
 * in one test does not reach the next.
 */
#include "core/util/sprite_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

constexpr const char* kSheet = "builtin/riposte/ui/sheets/hits";

class SpriteSheetTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SpriteSheet::ClearCache();
  }
  void TearDown() override {
    // Cached sheets go before the engine does, the reverse of the order in SetUp.
    SpriteSheet::ClearCache();
    EngineTest::TearDown();
  }

  static std::vector<std::string> Names(const SpriteSheet& sheet) {
    std::vector<std::string> names;
    for (const auto& f : sheet.GetFrames()) names.push_back(f.name());
    return names;
  }
};

std::string FrameDoc(const std::string& body) {
  return "<plist><dict><key>frames</key><dict><key>f.png</key><dict>" + body +
         "</dict></dict></dict></plist>";
}

std::shared_ptr<SpriteSheet> Parse(const std::string& text) {
  pugi::xml_document doc;
  // A fatal assertion needs a void function, so bad text is only recorded as a failure here and
  // the document is still handed on.
  EXPECT_TRUE(doc.load_string(text.c_str()));
  return SpriteSheet::FromDocument("Test/Sheet", doc);
}

TEST_F(SpriteSheetTest, DataSetSheetLoadsOnceAndSorts) {
  const auto sheet = SpriteSheet::Get(kSheet, XmlSourceKind::Resource);
  ASSERT_TRUE(sheet);
  // Comparing the pointers shows that the second call returned the same object, not an equal copy.
  EXPECT_EQ(SpriteSheet::Get(kSheet, XmlSourceKind::Resource).get(), sheet.get());
  EXPECT_EQ(sheet->texture_height(), 64);
  // This order is not numeric, which gives the later sort something to change.
  EXPECT_EQ(Names(*sheet), (std::vector<std::string>{"a_2", "a_1", "a_3"}));
  const SpriteSheetFrame* a2 = sheet->FindFrame("a_2");
  ASSERT_NE(a2, nullptr);
  EXPECT_EQ(*a2->rect(), (SheetRect{0, 0, 32, 32}));
  EXPECT_FLOAT_EQ(a2->offset().x, 1.5f);
  EXPECT_FLOAT_EQ(a2->offset().y, -2);
  EXPECT_FLOAT_EQ(a2->size().y, 36);
  EXPECT_FALSE(a2->rotated());
  const SpriteSheetFrame* a1 = sheet->FindFrame("a_1");
  EXPECT_TRUE(a1->rotated());
  EXPECT_FLOAT_EQ(a1->offset().x, 0);  // the fixed offset, not the value's text
  // Sorts the shared sheet in place, so later readers of the cached object would see the new
  // order.
  sheet->SortFramesByNumber();
  EXPECT_EQ(Names(*sheet), (std::vector<std::string>{"a_1", "a_2", "a_3"}));
  sheet->AttachSprites();
  ASSERT_TRUE(sheet->FindFrame("a_3")->sprite());
  EXPECT_FLOAT_EQ(sheet->FindFrame("a_3")->sprite()->rect().width, 48);
}

TEST_F(SpriteSheetTest, MissingOrRefusedNamesGiveNone) {
  EXPECT_FALSE(SpriteSheet::Get("builtin/riposte/ui/sheets/none", XmlSourceKind::Resource));
  EXPECT_FALSE(SpriteSheet::Get("../outside/hits", XmlSourceKind::Resource));
  EXPECT_FALSE(SpriteSheet::Get("/etc/hits", XmlSourceKind::Resource));
}

TEST_F(SpriteSheetTest, MetadataBeforeFramesGivesNoFrames) {
  const auto sheet = Parse(
      "<plist><dict><key>metadata</key><dict><key>size</key><string>{4,8}</string></dict>"
      "<key>frames</key><dict><key>x</key><dict><key>frame</key><string>{{0,0},{1,1}}</string>"
      "</dict></dict></dict></plist>");
  // A frames section placed after the metadata is passed over without an error, while the metadata
  // still counts: {4,8} gives height 8. The name comes back in lower case.
  EXPECT_TRUE(sheet->GetFrames().empty());
  EXPECT_EQ(sheet->texture_height(), 8);
  EXPECT_EQ(sheet->name(), "test/sheet");
}

TEST_F(SpriteSheetTest, MalformedDescriptorsThrowNamingTheSheet) {
  const char* bodies[] = {
      "<key>frame</key><string>{{0,0},{1}}</string>",      // short size
      "<key>frame</key><string>{{0,x},{1,1}}</string>",    // not a number
      "<key>frame</key><string>{}</string>",               // too short
      "<key>frame</key><string>{{0,0},{1,1}}</string><key>offset</key><string>{1}</string>",
      "<key>frame</key><string>{{0,0},{1,1}}</string><key>sourceSize</key><string>x</string>",
      "<key>offset</key><string>{1,2}</string>",           // no rectangle
  };
  for (const char* body : bodies) {
    try {
      Parse(FrameDoc(body));
      // Reached only if Parse returned normally. An exception of another type would leave the loop
      // and fail the test.
      ADD_FAILURE() << body;
    } catch (const SpriteSheetError& e) {
      // The message keeps the capitals of the name as passed in, unlike name(), which gives it in
      // lower case.
      EXPECT_NE(std::string(e.what()).find("Test/Sheet"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace riposte
