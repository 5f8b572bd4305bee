/*
 * Shows a sprite found by prefix and path in the variant that fits the texture quality, and
 * corrects its size for that variant. Setting a path leads to Reload, which loads the sprite and
 * then shares the material of its texture. Sizing is separate: the native size is taken first,
 * then ApplyScale multiplies it. The other classes replace the load or scale step, keep a layout
 * element in step with the size, or slant the mesh.
 */
#include "ui/images/resolution_image.h"

#include <algorithm>
#include <cmath>

#include "core/util/resource_names.h"
#include "platform/engine/game_object.h"
#include "platform/engine/mathf.h"
#include "platform/ui/rect_transform.h"
#include "ui/images/material_cache.h"

namespace riposte {
namespace {

engine::Ref<engine::Sprite> LoadPrimary(const std::string& prefix, const std::string& path) {
  return ResourceNames::LoadForFirstQuality<engine::Sprite>(prefix, NullableText(path));
}

// False without a sprite or texture, so such an image is left unscaled.
bool TextureHasMarker(const engine::Ref<engine::Sprite>& sprite) {
  if (!sprite || !sprite->texture()) return false;
  return ResourceNames::IsHighResName(NullableText(sprite->texture()->name()));
}

}  // namespace

void ResolutionImage::SetPath(const std::string& path) {
  path_ = path;
  Reload();
}

// Tries the prefixes in order and stops at the first that yields a sprite. After a failure the new
// path and the last prefix tried stay stored. Empty prefixes are skipped; if all are empty,
// nothing is reloaded and the old sprite remains.
bool ResolutionImage::TrySetPath(const std::string& path, const std::vector<std::string>& prefixes) {
  path_ = path;
  for (const auto& prefix : prefixes) {
    if (prefix.empty()) continue;
    prefix_ = prefix;
    Reload();
    if (sprite()) return true;
  }
  return false;
}

// Makes the present sprite the stored one, so a later Reload looks for its name without a prefix.
void ResolutionImage::AdoptSprite() {
  prefix_.clear();
  if (sprite()) path_ = sprite()->name();
}

void ResolutionImage::SetAlpha(float alpha) {
  engine::Color c = color();
  c.a = alpha;
  set_color(c);
}

float ResolutionImage::GetAlpha() const { return color().a; }

void ResolutionImage::Reload() {
  set_sprite(LoadPrimary(prefix_, path_));
  // Materials are kept per texture, so a new sprite may need a different one.
  ShareMaterial();
}

void ResolutionImage::ShareMaterial() {
  if (!sprite()) return;
  const engine::Ref<engine::Material> own = material();
  const engine::Ref<engine::Material> shared = MaterialCache::Instance().ImageMaterial(own, sprite());
  // With sharing switched off the cache returns the image's own material, and nothing is set.
  if (shared != own) set_material(shared);
}

// Earlier folders win; null when none has the sprite. The image itself is not changed.
engine::Ref<engine::Sprite> ResolutionImage::FindSprite(const std::string& name,
                                                        const std::vector<std::string>& folders) {
  for (const auto& folder : folders) {
    if (auto sprite = LoadPrimary(folder, name)) return sprite;
  }
  return nullptr;
}

void ResolutionImage::SetNativeSize() {
  Image::SetNativeSize();
  ApplyScale();
}

// Shrinks but does not enlarge. With maxSide 256, a native 512 by 128 gives k = 0.5 and 256 by 64.
// The limit applies before the quality scale, which may enlarge the result again.
void ResolutionImage::FitNativeSize(float maxSide) {
  if (!sprite()) return;
  Image::SetNativeSize();
  auto rect = rectTransform();
  if (!rect) return;
  const engine::Vector2 size = rect->sizeDelta();
  const float k = maxSide / std::max(size.x, size.y);
  if (k < 1.0f) rect->set_sizeDelta(engine::Vector2(size.x * k, size.y * k));
  ApplyScale();
}

// Multiplies the current size, so a native size must be set before each call; two calls in a row
// would scale twice. Textures whose name lacks the high resolution marker keep their size.
void ResolutionImage::ApplyScale() {
  if (!sprite()) return;
  const float f = QualityAssets::GetScale1();
  if (std::fabs(f - 1.0f) < 0.001f) return;
  if (!TextureHasMarker(sprite())) return;
  auto rect = rectTransform();
  if (!rect) return;
  const engine::Vector2 size = rect->sizeDelta();
  rect->set_sizeDelta(engine::Vector2(size.x * f, size.y * f));
}

void ResolutionImage::Awake() {
  Image::Awake();
  // A sprite assigned beforehand is kept and adopted; an image without one loads from its stored
  // prefix and path.
  if (!sprite()) {
    Reload();
  } else {
    AdoptSprite();
  }
}

std::string ResolutionImage::DumpState() const {
  std::string out = Image::DumpState();
  // A name with a folder is found from the resource root, whatever the prefix: show what is looked up.
  const bool rooted = path_.find('/') != std::string::npos;
  // Prefix "ui/" with path "icon" shows "ui/icon", while path "menu/icon" is shown alone.
  out += " path=\"" + (rooted ? path_ : prefix_ + path_) + "\"";
  return out;
}

void SwitchableResolutionImage::Reload() {
  // A plain name is loaded exactly as given, and ApplyScale below skips it too, so no quality
  // factor reaches its size.
  if (plainName_) {
    set_sprite(ResourceNames::LoadExact<engine::Sprite>(prefix_, NullableText(path_)));
    ShareMaterial();
    return;
  }
  ResolutionImage::Reload();
}

void SwitchableResolutionImage::ApplyScale() {
  if (!plainName_) ResolutionImage::ApplyScale();
}

void ResolutionImageLE::Awake() {
  // UpdateLayoutElement looks for the layout element but does not create one, so it is ensured
  // here, without adding a second.
  if (!gameObject()->GetComponent<engine::LayoutElement>()) gameObject()->AddComponent<engine::LayoutElement>();
  ResolutionImage::Awake();
}

void ResolutionImageLE::SetNativeSize() {
  Image::SetNativeSize();
  ApplyScale();
  // Comes after the scaling so that the minimum size includes the quality factor.
  UpdateLayoutElement();
}

void ResolutionImageLE::FitNativeSize(float maxSide) {
  ResolutionImage::FitNativeSize(maxSide);
  UpdateLayoutElement();
}

void ResolutionImageLE::UpdateLayoutElement() {
  if (!layout_element_) {
    layout_element_ = gameObject()->GetComponent<engine::LayoutElement>();
    if (!layout_element_) return;
  }
  auto rect = rectTransform();
  if (!rect) return;
  // Uses the rectangle's resulting size, since sizeDelta is relative to the anchors and differs
  // from it when they are stretched.
  layout_element_->set_minWidth(rect->rect().width);
  layout_element_->set_minHeight(rect->rect().height);
}

void SecondaryQualityImage::Reload() {
  set_sprite(ResourceNames::Load<engine::Sprite>(prefix_, NullableText(path_)));
  ShareMaterial();
}

void SecondaryQualityImage::ApplyScale() {
  if (!sprite()) return;
  auto rect = rectTransform();
  if (!rect) return;
  // The first size seen becomes the base of later scaling, so repeated calls do not add up: 100 by
  // 40 at scale 2 gives 200 by 80 each time.
  if (!remembered_size_) remembered_size_ = rect->sizeDelta();
  if (!TextureHasMarker(sprite())) return;
  const float f = QualityAssets::GetScale2();
  rect->set_sizeDelta(engine::Vector2(remembered_size_->x * f, remembered_size_->y * f));
}

void SkewedResolutionImage::SetSkewAngle(float degrees) {
  skew_angle_ = degrees;
  // The angle is used while the mesh is built, so the mesh must be marked for rebuilding.
  SetVerticesDirty();
}

void SkewedResolutionImage::OnPopulateMesh(engine::VertexHelper& vh) {
  Image::OnPopulateMesh(vh);
  auto rect = rectTransform();
  const float h = rect ? rect->rect().height : 0.0f;
  // The sideways shift of the lower edge: a height of 100 at 45 degrees gives about 100.
  const float offset = h * std::tan(skew_angle_ * 3.1415927f / 180.0f);
  std::vector<engine::UIVertex> stream;
  vh.GetUIVertexStream(stream);
  // Fewer than six vertices do not make a quad of two triangles, and the mesh stays as built.
  if (stream.size() < 6) return;
  // In the stream of a simple quad, entries 0 and 5 are the bottom left corner and 4 is the bottom
  // right. All three must move together, or the two triangles would come apart.
  for (std::size_t i : {std::size_t{0}, std::size_t{4}, std::size_t{5}}) stream[i].position.x -= offset;
  // The helper still holds the unslanted quad; without clearing it, both would be drawn.
  vh.Clear();
  vh.AddUIVertexTriangleStream(stream);
}

}  // namespace riposte
