/*
 * Keeps a sprite's drawing state and derives its world bounds from the sprite's pixels, pivot,
 * flips and draw mode.
 */
#include "platform/engine/sprite_renderer.h"

#include "platform/engine/game_object.h"
#include "platform/engine/number_format.h"

namespace engine {

void SpriteRenderer::set_sprite(const Ref<Sprite>& sprite) {
  sprite_ = sprite;
  if (sprite && draw_mode_ == SpriteDrawMode::Simple) {
    // A 64 by 32 pixel sprite at 16 pixels per unit gives 4 by 2. A null sprite leaves the old
    // size.
    size_ = sprite->rect().size() / sprite->pixelsPerUnit();
  }
}

std::string SpriteRenderer::DumpState() const {
  return "sprite=" + (sprite_ ? sprite_->name() : std::string("none")) +
         " colour=" + Color32(color_).ToString() + " order=" + FormatNumber(sortingOrder(), "");
}

Bounds SpriteRenderer::bounds() const {
  if (!sprite_) return Renderer::bounds();
  float ppu = sprite_->pixelsPerUnit();
  Vector2 full = draw_mode_ == SpriteDrawMode::Simple ? sprite_->rect().size() / ppu : size_;
  // The pivot is in pixels of the sprite's rect; the drawn size scales it.
  Vector2 rect_size = sprite_->rect().size();
  Vector2 pivot_frac(rect_size.x > 0 ? sprite_->pivot().x / rect_size.x : 0.5f,
                     rect_size.y > 0 ? sprite_->pivot().y / rect_size.y : 0.5f);
  if (flip_x_) pivot_frac.x = 1.0f - pivot_frac.x;
  if (flip_y_) pivot_frac.y = 1.0f - pivot_frac.y;
  // With a 100 by 50 rect, pivot (25, 25) and 100 pixels per unit, the centre is (0.25, 0); flipX
  // moves it to (-0.25, 0).
  Vector2 centre((0.5f - pivot_frac.x) * full.x, (0.5f - pivot_frac.y) * full.y);
  return TransformBounds(*transform(), Bounds(Vector3(centre), Vector3(full.x, full.y, 0.0f)));
}

}  // namespace engine
