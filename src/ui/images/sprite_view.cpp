/*
 * Lets callers show a sprite through one interface, whether an interface image or a scene renderer
 * draws it. Create picks the adapter, and each adapter forwards calls to the one component it
 * holds. Without that component, reads give neutral defaults and writes do nothing, so callers
 * need no null checks. The image adapter adds its own component, while the scene adapter uses the
 * one already on the object.
 */
#include "ui/images/sprite_view.h"

#include "platform/ui/rect_transform.h"

namespace riposte {

namespace {

engine::Image::Type ToEngine(SpriteImageType type) {
  // Converts by number, so both enums must keep equal values for the same type: Tiled is 2 on each
  // side.
  return static_cast<engine::Image::Type>(static_cast<int>(type));
}

SpriteImageType FromEngine(engine::Image::Type type) {
  return static_cast<SpriteImageType>(static_cast<int>(type));
}

engine::RectTransform* SpriteViewRectOf(const engine::Ref<engine::Image>& image) {
  return image ? image->rectTransform().get() : nullptr;
}

}  // namespace

std::unique_ptr<SpriteView> SpriteView::Create(const engine::Ref<engine::GameObject>& object,
                                               bool userInterface) {
  // Gives a view even for an empty object; the caller owns it.
  if (userInterface) return std::make_unique<ImageSpriteView>(object);
  return std::make_unique<SpriteRendererSurface>(object);
}

ImageSpriteView::ImageSpriteView(const engine::Ref<engine::GameObject>& object) {
  if (!object) return;
  // Must come before the pivot and size calls, which reach the rectangle through this image.
  image_ = object->AddComponent<engine::Image>();
  SetPivotAndAnchors(0.5f, 0.5f);
  engine::Transform* parent = object->transform() ? object->transform()->parent().get() : nullptr;
  // The parent's size is copied once: under a 200 by 100 parent the image becomes 200 by 100 and
  // does not follow later changes. A parent without a rectangle leaves the size alone.
  if (auto* parent_rect = dynamic_cast<engine::RectTransform*>(parent)) {
    const engine::Rect r = parent_rect->rect();
    SetSize(r.width, r.height);
  }
}

engine::Ref<engine::Sprite> ImageSpriteView::GetSprite() const {
  return image_ ? image_->sprite() : nullptr;
}

void ImageSpriteView::SetSprite(const engine::Ref<engine::Sprite>& sprite) {
  if (image_) image_->set_sprite(sprite);
}

SpriteImageType ImageSpriteView::GetImageType() const {
  return image_ ? FromEngine(image_->type()) : SpriteImageType::Simple;
}

void ImageSpriteView::SetImageType(SpriteImageType type) {
  if (image_) image_->set_type(ToEngine(type));
}

engine::Vector2 ImageSpriteView::GetSize() const {
  const engine::RectTransform* r = SpriteViewRectOf(image_);
  // The size delta equals the real size only while both anchors coincide, as SetPivotAndAnchors
  // keeps them.
  return r ? r->sizeDelta() : engine::Vector2{};
}

void ImageSpriteView::SetSize(float width, float height) {
  if (engine::RectTransform* r = SpriteViewRectOf(image_)) r->set_sizeDelta({width, height});
}

engine::Color ImageSpriteView::GetColor() const {
  // White has full alpha, so GetAlpha answers 1 when there is no image.
  return image_ ? image_->color() : engine::Color::white();
}

void ImageSpriteView::SetColor(const engine::Color& color) {
  if (image_) image_->set_color(color);
}

float ImageSpriteView::GetAlpha() const { return GetColor().a; }

void ImageSpriteView::SetAlpha(float alpha) {
  // Reads the whole colour and writes it back, so red, green and blue keep their values.
  engine::Color c = GetColor();
  c.a = alpha;
  SetColor(c);
}

engine::Vector2 ImageSpriteView::GetPivot() const {
  const engine::RectTransform* r = SpriteViewRectOf(image_);
  return r ? r->pivot() : engine::Vector2{0.5f, 0.5f};
}

// Also moves the anchors and resets the local position, so any placement made before is lost.
void ImageSpriteView::SetPivot(float x, float y) { SetPivotAndAnchors(x, y); }

void ImageSpriteView::SetPivotAndAnchors(float x, float y) {
  engine::RectTransform* r = SpriteViewRectOf(image_);
  if (!r) return;
  r->set_pivot({x, y});
  // Equal anchors make the rectangle a fixed size instead of stretching with its parent.
  r->set_anchorMin({x, y});
  r->set_anchorMax({x, y});
  // Set last, so the zero position holds for the new pivot and anchors: with pivot (0, 0) the
  // lower left corner lies on the parent's origin.
  r->set_localPosition({0.0f, 0.0f, 0.0f});
}

SpriteRendererSurface::SpriteRendererSurface(const engine::Ref<engine::GameObject>& object) {
  // Looked up once; a renderer added to the object later is not picked up.
  if (object) renderer_ = object->GetComponent<engine::SpriteRenderer>();
}

engine::Ref<engine::Sprite> SpriteRendererSurface::GetSprite() const {
  return renderer_ ? renderer_->sprite() : nullptr;
}

void SpriteRendererSurface::SetSprite(const engine::Ref<engine::Sprite>& sprite) {
  if (renderer_) renderer_->set_sprite(sprite);
}

engine::Vector2 SpriteRendererSurface::GetSize() const {
  return renderer_ ? renderer_->size() : engine::Vector2{};
}

void SpriteRendererSurface::SetSize(float width, float height) {
  // Goes to the renderer's own size, not to the object's transform.
  if (renderer_) renderer_->set_size({width, height});
}

engine::Color SpriteRendererSurface::GetColor() const {
  return renderer_ ? renderer_->color() : engine::Color::white();
}

void SpriteRendererSurface::SetColor(const engine::Color& color) {
  if (renderer_) renderer_->set_color(color);
}

float SpriteRendererSurface::GetAlpha() const { return GetColor().a; }

void SpriteRendererSurface::SetAlpha(float alpha) {
  // Without a renderer this changes a white default, which SetColor then drops.
  engine::Color c = GetColor();
  c.a = alpha;
  SetColor(c);
}

}  // namespace riposte
