#pragma once
// One set of operations over an object that shows a sprite, so that the frame animator drives
// an interface image and a scene sprite alike.
#include <memory>

#include "platform/engine/assets.h"
#include "platform/engine/color.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/vector2.h"
#include "platform/ui/image.h"

namespace riposte {

// The image types used, named as the engine's.
enum class SpriteImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };

class SpriteView {
 public:
  virtual ~SpriteView() = default;
  virtual engine::Ref<engine::Sprite> GetSprite() const = 0;
  virtual void SetSprite(const engine::Ref<engine::Sprite>& sprite) = 0;
  virtual SpriteImageType GetImageType() const = 0;
  virtual void SetImageType(SpriteImageType type) = 0;
  virtual engine::Vector2 GetSize() const = 0;
  virtual void SetSize(float width, float height) = 0;
  virtual engine::Color GetColor() const = 0;
  virtual void SetColor(const engine::Color& color) = 0;
  virtual float GetAlpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
  virtual engine::Vector2 GetPivot() const = 0;
  virtual void SetPivot(float x, float y) = 0;

  // An image adapter for interface objects, a sprite-renderer adapter otherwise.
  static std::unique_ptr<SpriteView> Create(const engine::Ref<engine::GameObject>& object,
                                            bool userInterface);
};

// Drives an engine Image added to the object; the object is placed under a rectangle, which
// the image fills, centred.
class ImageSpriteView : public SpriteView {
 public:
  explicit ImageSpriteView(const engine::Ref<engine::GameObject>& object);
  engine::Ref<engine::Sprite> GetSprite() const override;
  void SetSprite(const engine::Ref<engine::Sprite>& sprite) override;
  SpriteImageType GetImageType() const override;
  void SetImageType(SpriteImageType type) override;
  engine::Vector2 GetSize() const override;
  void SetSize(float width, float height) override;
  engine::Color GetColor() const override;
  void SetColor(const engine::Color& color) override;
  float GetAlpha() const override;
  void SetAlpha(float alpha) override;
  engine::Vector2 GetPivot() const override;
  void SetPivot(float x, float y) override;
  void SetPivotAndAnchors(float x, float y);
  const engine::Ref<engine::Image>& image() const { return image_; }

 private:
  engine::Ref<engine::Image> image_;
};

// Drives the engine SpriteRenderer of the object (scene frames): an object without one gives an
// adapter with no renderer, which draws nothing. The pivot is always the centre.
class SpriteRendererSurface : public SpriteView {
 public:
  explicit SpriteRendererSurface(const engine::Ref<engine::GameObject>& object);
  engine::Ref<engine::Sprite> GetSprite() const override;
  void SetSprite(const engine::Ref<engine::Sprite>& sprite) override;
  SpriteImageType GetImageType() const override { return type_; }
  void SetImageType(SpriteImageType type) override { type_ = type; }
  engine::Vector2 GetSize() const override;
  void SetSize(float width, float height) override;
  engine::Color GetColor() const override;
  void SetColor(const engine::Color& color) override;
  float GetAlpha() const override;
  void SetAlpha(float alpha) override;
  engine::Vector2 GetPivot() const override { return {0.5f, 0.5f}; }
  void SetPivot(float x, float y) override { (void)x, (void)y; }
  const engine::Ref<engine::SpriteRenderer>& renderer() const { return renderer_; }

 private:
  engine::Ref<engine::SpriteRenderer> renderer_;
  SpriteImageType type_ = SpriteImageType::Simple;
};
using RendererSpriteView = SpriteRendererSurface;
// The name the rules' components use for the adapter family.
using SpriteSurface = SpriteView;

}  // namespace riposte
