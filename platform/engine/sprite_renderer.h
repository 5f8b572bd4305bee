#pragma once
// The 2-D sprite renderer, as state.
#include "platform/engine/assets.h"
#include "platform/engine/color.h"
#include "platform/engine/renderer.h"
#include "platform/engine/vector2.h"

namespace engine {

enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };
enum class SpriteMaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;

  Ref<Sprite> sprite() const { return sprite_; }
  // In simple mode the size follows the sprite (its rect in world units).
  void set_sprite(const Ref<Sprite>& sprite);
  Color color() const { return color_; }
  void set_color(const Color& c) { color_ = c; }
  bool flipX() const { return flip_x_; }
  void set_flipX(bool v) { flip_x_ = v; }
  bool flipY() const { return flip_y_; }
  void set_flipY(bool v) { flip_y_ = v; }
  SpriteDrawMode drawMode() const { return draw_mode_; }
  void set_drawMode(SpriteDrawMode m) { draw_mode_ = m; }
  // The drawn size in local units (sliced and tiled modes draw at this size).
  Vector2 size() const { return size_; }
  void set_size(const Vector2& s) { size_ = s; }
  SpriteMaskInteraction maskInteraction() const { return mask_interaction_; }
  void set_maskInteraction(SpriteMaskInteraction m) { mask_interaction_ = m; }

  // The drawn rectangle around the sprite's pivot, in world space; a point without a sprite.
  Bounds bounds() const override;
  // "sprite=<name> colour=RGBA(...) order=<n>".
  std::string DumpState() const override;

 private:
  Ref<Sprite> sprite_;
  Color color_ = Color::white();
  bool flip_x_ = false;
  bool flip_y_ = false;
  SpriteDrawMode draw_mode_ = SpriteDrawMode::Simple;
  Vector2 size_;
  SpriteMaskInteraction mask_interaction_ = SpriteMaskInteraction::None;
};

}  // namespace engine
