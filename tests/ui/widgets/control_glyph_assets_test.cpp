// Every picture the icon templates, the code images and the device glyph name is a real PNG
// among the built-in resources, in both looks.
#include <gtest/gtest.h>

#include "core/input/gamepad_kinds.h"
#include "generic/type_codes.h"
#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "support/engine_fixture.h"
#include "support/source_files.h"
#include "platform/ui/rect_transform.h"
#include "ui/widgets/control_icon.h"
#include "ui/internal/widgets/device_glyph.h"

namespace riposte {
namespace {

class ControlGlyphAssetsTest : public engine::testing::EngineTest {
 protected:
  // The resource root is the source tree's own asset folder, so the test reads the pictures that
  // really lie there. The templates are registered for ControlIcon::Create to find.
  void SetUp() override {
    EngineTest::SetUp();
    engine::Resources::SetRoot((testing::SourceRoot() / "assets").string());
    ControlIconTemplates::Register();
  }
  // Prefabs and the resource root are shared between tests, so both are reset before the engine is
  // torn down.
  void TearDown() override {
    engine::Prefabs::ResetForTests();
    engine::Resources::ResetForTests();
    EngineTest::TearDown();
  }

  // A failed ASSERT leaves just this helper, so the loops go on and report further missing
  // pictures by their paths.
  static void ExpectPicture(const engine::Ref<engine::Sprite>& sprite, const std::string& what) {
    ASSERT_TRUE(sprite) << what;
    ASSERT_TRUE(sprite->texture()) << what;
    EXPECT_TRUE(sprite->texture()->encodedImage()) << what << ": not a PNG";
    EXPECT_EQ(sprite->texture()->width(), 32) << what;
  }
};

TEST_F(ControlGlyphAssetsTest, EveryIconLookHasItsPictures) {
  for (int code : ButtonGlyph::AllCodes()) {
    for (int state : {0, 1}) {
      auto icon = ControlIcon::Create(code, state);
      ASSERT_TRUE(icon) << code;
      // The argument true takes in inactive children. The check after it keeps an icon without
      // pictures from passing on an empty loop.
      const auto images = icon->GetComponentsInChildren<ResolutionImage>(true);
      ASSERT_FALSE(images.empty()) << code;
      for (const auto& image : images) ExpectPicture(image->sprite(), image->GetPath());
    }
  }
}

TEST_F(ControlGlyphAssetsTest, CodeImagesAndDeviceGlyphsHaveTheirPictures) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>("picture");
  // One image serves all paths: SetPath swaps the sprite, which is read right after.
  auto image = go->AddComponent<ResolutionImage>();
  for (int code : TypeCodes::GetAll()) {
    image->SetPath(std::string(ControlIconTemplates::kPictureFolder) + TypeCodes::GetIconName(code));
    ExpectPicture(image->sprite(), image->GetPath());
  }
  for (const char* path : {DeviceGlyph::kSingleJoyConPath, DeviceGlyph::kGamepadPath}) {
    image->SetPath(path);
    ExpectPicture(image->sprite(), path);
  }
}

}  // namespace
}  // namespace riposte
