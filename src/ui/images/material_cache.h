#pragma once
// One material per texture for each of two shaders, so that sprites of one texture batch and
// draw with one material: the resolution images ask for the image material of their sprite's
// texture, the scene layers' sprite renderers for the view material. Switched off (a developer
// command), every request gives the caller's own material back. Materials live for the process.
// Main thread.
#include <map>
#include <string>

#include "platform/engine/assets.h"
#include "platform/engine/material.h"

namespace riposte {

class MaterialCache {
 public:
  static constexpr const char* kViewShader = "Sprites/Default";
  static constexpr const char* kImageShader = "UI/Default";
  static constexpr const char* kViewPrefix = "view_";
  static constexpr const char* kImagePrefix = "image_";

  static MaterialCache& Instance();

  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsEnabled() const { return enabled_; }
  // The material of the sprite's texture; the caller's own while switched off or for a sprite
  // without a texture.
  engine::Ref<engine::Material> ImageMaterial(const engine::Ref<engine::Material>& own,
                                              const engine::Ref<engine::Sprite>& sprite);
  engine::Ref<engine::Material> ViewMaterial(const engine::Ref<engine::Material>& own,
                                             const engine::Ref<engine::Sprite>& sprite);
  engine::Ref<engine::Material> GetFor(const engine::Ref<engine::Material>& own,
                                       const engine::Ref<engine::Sprite>& sprite) {
    return ViewMaterial(own, sprite);
  }

  void ResetForTests();

 private:
  struct Kind {
    const char* shaderName;
    const char* prefix;
    engine::Ref<engine::Shader> shader;
    // By the texture's instance id: never by address.
    std::map<int, engine::Ref<engine::Material>> materials;
  };
  engine::Ref<engine::Material> Lookup(Kind& kind, const engine::Ref<engine::Material>& own,
                                       const engine::Ref<engine::Sprite>& sprite);

  Kind view_{kViewShader, kViewPrefix, {}, {}};
  Kind image_{kImageShader, kImagePrefix, {}, {}};
  bool enabled_ = true;
};

}  // namespace riposte
