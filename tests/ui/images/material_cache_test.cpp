/*
 * Checks that the material cache hands out one shared material for each pairing of texture and
 * shader, whichever sprite or caller's material comes in. Image and view materials of one texture
 * are separate objects, named image_ or view_ plus the texture's name. The cache is one shared
 * instance, so its on/off switch lasts beyond a call and the first test turns it back on.
 */
#include "ui/images/material_cache.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "support/engine_fixture.h"
#include "ui/images/resolution_image.h"

namespace riposte {
namespace {

class MaterialCacheTest : public engine::testing::EngineTest {
 protected:
  static engine::Ref<engine::Sprite> SpriteOf(const engine::Ref<engine::Texture2D>& texture) {
    return engine::Sprite::Create(texture, engine::Rect(0.0f, 0.0f, 8.0f, 8.0f), {0.5f, 0.5f}, 100.0f);
  }
  static engine::Ref<engine::Texture2D> Texture(const char* name) {
    return engine::Object::New<engine::Texture2D>(name, 16, 16);
  }
};

TEST_F(MaterialCacheTest, OneMaterialPerTextureAndShaderThatOutlivesSwitchingOff) {
  MaterialCache& cache = MaterialCache::Instance();
  const auto atlas = Texture("atlas");
  const auto other = Texture("other");
  const auto own = engine::Object::New<engine::Material>(engine::Shader::Find("Standard"));
  const auto first = cache.ImageMaterial(own, SpriteOf(atlas));
  ASSERT_TRUE(first);
  EXPECT_NE(first, own);
  EXPECT_EQ(first->name(), "image_atlas");
  EXPECT_EQ(first->shader(), engine::Shader::Find(MaterialCache::kImageShader));
  EXPECT_EQ(cache.ImageMaterial(nullptr, SpriteOf(atlas)), first);  // another sprite, same texture
  EXPECT_NE(cache.ImageMaterial(own, SpriteOf(other)), first);
  const auto view = cache.ViewMaterial(own, SpriteOf(atlas));
  EXPECT_NE(view, first);
  EXPECT_EQ(view->name(), "view_atlas");
  // For this sprite GetFor gives the view material, not the image one.
  EXPECT_EQ(cache.GetFor(own, SpriteOf(atlas)), view);

  // While off, both calls return the caller's material, but the entries stay: switching on again
  // yields the same two objects.
  cache.SetEnabled(false);
  EXPECT_EQ(cache.ImageMaterial(own, SpriteOf(atlas)), own);
  EXPECT_EQ(cache.ViewMaterial(own, SpriteOf(atlas)), own);
  cache.SetEnabled(true);
  EXPECT_EQ(cache.ImageMaterial(own, SpriteOf(atlas)), first);
  EXPECT_EQ(cache.ViewMaterial(own, SpriteOf(atlas)), view);
}

TEST_F(MaterialCacheTest, ASpriteWithoutTextureKeepsTheCallersMaterial) {
  const auto own = engine::Object::New<engine::Material>(engine::Shader::Find("Standard"));
  // A sprite over a null texture and a null sprite both leave nothing to key on.
  EXPECT_EQ(MaterialCache::Instance().ImageMaterial(own, SpriteOf(nullptr)), own);
  EXPECT_EQ(MaterialCache::Instance().ViewMaterial(own, nullptr), own);
}

}  // namespace
}  // namespace riposte
