#include "fight_view/internal/body_sprites.h"

#include <algorithm>
#include <cmath>

#include "fight/body/body_link.h"
#include "fight/body/body_renderers.h"
#include "fight/body/skeleton.h"
#include "fight/fighter/fighter.h"
#include "fight_view/hud_names.h"
#include "platform/engine/line_renderer.h"
#include "platform/engine/material.h"
#include "platform/engine/mesh.h"
#include "platform/engine/quaternion.h"
#include "platform/engine/transform.h"
#include "ui/images/sprite_cache.h"

namespace riposte {
namespace {

namespace hn = hud_names;
using engine::Vector3;

constexpr float kPi = 3.14159265358979f;
// Each part a little nearer the camera than the one before it, well inside the gap to the
// display's front effects.
constexpr float kPartDepthStep = 0.0004f;
// A torso picture along body limbs at least this wide (full width, body units); thinner body
// limbs (the neck) are bones.
constexpr float kTorsoWidth = 12.0f;
// The head's disc over its link: its centre this far from the neck, its diameter this many
// times the link's radius.
constexpr float kHeadCentre = 0.75f;
constexpr float kHeadDiameter = 2.4f;

// The triangles' shade of each side (the darker tone of the side's pictures).
engine::Color ShadeOf(int side) {
  return side == 0 ? engine::Color(38 / 255.0f, 76 / 255.0f, 160 / 255.0f, 1.0f)
                   : engine::Color(160 / 255.0f, 44 / 255.0f, 32 / 255.0f, 1.0f);
}

// Back to front: legs, bones (the neck), the torso, other limbs, arms, heads.
int Rank(const std::string& picture) {
  static const char* order[] = {"leg", "bone", "body", "limb", "arm", "head"};
  for (int i = 0; i < 6; ++i) {
    if (picture == order[i]) return i;
  }
  return 3;
}

const BodyLink* LinkOf(const Skeleton& skeleton, const LimbShape& limb) {
  for (const BodyLink* link : skeleton.GetLinks()) {
    if (link != nullptr && &link->GetPositionA() == limb.GetStart() && &link->GetPositionB() == limb.GetEnd()) {
      return link;
    }
  }
  return nullptr;
}

std::string LimbPicture(const BodyLink* link, const LimbShape& limb) {
  const std::string part = link != nullptr ? link->GetPart() : std::string();
  if (part == "arm" || part == "leg") return part;
  if (part == "body") return limb.GetFullWidth() >= kTorsoWidth ? "body" : "bone";
  return part.empty() ? "limb" : "bone";
}

Vector3 Native(const engine::SpriteRenderer& r) {
  const auto sprite = r.sprite();
  if (!sprite) return {1.0f, 1.0f, 0.0f};
  const float ppu = sprite->pixelsPerUnit() > 0.0f ? sprite->pixelsPerUnit() : 100.0f;
  return {sprite->rect().width / ppu, sprite->rect().height / ppu, 0.0f};
}

}  // namespace

BodySprites::BodySprites(Fighter& fighter, int side)
    : fighter_(&fighter), scheme_(side == 0 ? hn::kPlayerScheme : hn::kOpponentScheme) {
  shade_ = engine::Object::New<engine::Material>(engine::Shader::Find(BodyRenderNames::kMeshShader));
  shade_->SetColor(std::string(BodyRenderNames::kColorProperty), ShadeOf(side));
}

BodySprites::~BodySprites() {
  Clear();
  if (shade_) engine::Object::Destroy(shade_);
}

void BodySprites::Clear() {
  if (root_) engine::Object::Destroy(root_);
  root_ = nullptr;
  parts_.clear();
  limbs_.clear();
  skeleton_ = nullptr;
  built_ = false;
  replacedStale_ = true;
}

bool BodySprites::BuiltFor(const Skeleton* skeleton) const {
  if (skeleton != skeleton_ || skeleton == nullptr) return false;
  const auto& limbs = skeleton->GetLimbs();
  return std::equal(limbs.begin(), limbs.end(), limbs_.begin(), limbs_.end());
}

void BodySprites::Build() {
  const Skeleton* skeleton = fighter_->GetSkeleton();
  const engine::Ref<engine::GameObject> view = fighter_->GetViewRoot();
  if (skeleton == nullptr || !view) return;
  built_ = true;
  replacedStale_ = true;
  skeleton_ = skeleton;
  limbs_.assign(skeleton->GetLimbs().begin(), skeleton->GetLimbs().end());
  std::vector<Part> parts;
  for (const LimbShape* limb : skeleton->GetLimbs()) {
    if (limb == nullptr || limb->GetStart() == nullptr || limb->GetEnd() == nullptr) continue;
    Part part;
    part.limb = limb;
    part.a = limb->GetStart();
    part.b = limb->GetEnd();
    part.width = limb->GetFullWidth();
    part.trimStart = limb->GetTrimStart();
    part.trimEnd = limb->GetTrimEnd();
    part.picture = LimbPicture(LinkOf(*skeleton, *limb), *limb);
    parts.push_back(part);
  }
  // A head link drawn by no limb gets the head picture.
  for (const BodyLink* link : skeleton->GetLinks()) {
    if (link == nullptr || link->GetPart() != "head") continue;
    const bool drawn = std::any_of(parts.begin(), parts.end(), [&](const Part& p) {
      return p.a == &link->GetPositionA() && p.b == &link->GetPositionB();
    });
    if (drawn) continue;
    Part part;
    part.kind = Kind::Head;
    part.a = &link->GetPositionA();
    part.b = &link->GetPositionB();
    part.width = link->GetRadius();
    part.picture = "head";
    parts.push_back(part);
  }
  std::stable_sort(parts.begin(), parts.end(),
                   [](const Part& x, const Part& y) { return Rank(x.picture) < Rank(y.picture); });
  root_ = engine::GameObject::Create("BodySprites", view->transform());
  const std::string folder = std::string(hn::kFighterPartFolder) + scheme_;
  for (Part& part : parts) {
    const auto sprite = ui::SpriteCache::Load(folder, part.picture);
    if (!sprite) continue;  // without its picture the part keeps its plain line
    auto object = engine::GameObject::Create(part.picture, root_->transform());
    part.renderer = object->AddComponent<engine::SpriteRenderer>();
    part.renderer->set_sprite(sprite);
    parts_.push_back(part);
  }
}

void BodySprites::Place(Part& part, bool facingLeft, int index) const {
  const engine::Ref<engine::Transform> t = part.renderer->transform();
  const Point3 a = *part.a;
  const Point3 ab = *part.b - a;
  const Vector3 native = Native(*part.renderer);
  const float z = -kPartDepthStep * static_cast<float>(index + 1);
  if (part.kind == Kind::Head) {
    // Upright on its link, facing the fighter's way; the parent draws y downward, so the
    // negative y scale keeps the picture the right way up.
    const float length = std::sqrt(ab.x * ab.x + ab.y * ab.y);
    const float angle = length > 0.0f ? -std::atan2(-ab.x, -ab.y) : 0.0f;
    const float diameter = std::max(kHeadDiameter * part.width, 1.4f * length);
    const Point3 c = a + ab * kHeadCentre;
    t->set_localPosition({c.x, c.y, z});
    t->set_localRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle * 180.0f / kPi));
    t->set_localScale({diameter / native.x, -diameter / native.y, 1.0f});
    part.renderer->set_flipX(facingLeft);
    return;
  }
  const Point3 p0 = a + ab * part.trimStart;
  const Point3 p1 = a + ab * (1.0f - part.trimEnd);
  const Point3 d = p1 - p0;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  const Point3 mid = (p0 + p1) * 0.5f;
  // Along the limb, its round ends past the points as a line's caps are.
  t->set_localPosition({mid.x, mid.y, z});
  t->set_localRotation(engine::Quaternion::Euler(0.0f, 0.0f, std::atan2(d.y, d.x) * 180.0f / kPi));
  t->set_localScale({(length + part.width) / native.x, -part.width / native.y, 1.0f});
}

void BodySprites::SwitchOffReplaced() {
  const engine::Ref<engine::GameObject> view = fighter_->GetViewRoot();
  if (!view) return;
  if (replacedStale_ || drawers_.Stale(view)) {
    replacedLines_.clear();
    for (const auto& drawer : drawers_.Get(view)) {
      if (!drawer) continue;
      const bool replaced = std::any_of(parts_.begin(), parts_.end(),
                                        [&](const Part& p) { return p.limb != nullptr && p.limb == drawer->GetShape(); });
      if (!replaced) continue;
      if (auto line = drawer->gameObject()->GetComponent<engine::LineRenderer>()) replacedLines_.push_back(line);
    }
    replacedStale_ = false;
  }
  for (const auto& line : replacedLines_) {
    if (line && line->enabled()) line->set_enabled(false);
  }
  for (const auto& mesh : meshes_.Get(view)) {
    if (mesh && mesh->sharedMaterial() != shade_) mesh->set_sharedMaterial(shade_);
  }
}

void BodySprites::Refresh() {
  if (built_ && !BuiltFor(fighter_->GetSkeleton())) Clear();
  if (!built_) Build();
  if (parts_.empty()) return;
  SwitchOffReplaced();
  const bool facingLeft = fighter_->GetFacing() < 0;
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    if (parts_[i].renderer) Place(parts_[i], facingLeft, static_cast<int>(i));
  }
}

}  // namespace riposte
