#pragma once
// A shown fighter's body in its side's pictures: a sprite along each limb shape (the arm, leg
// or bone picture by its link's part, the torso picture along a wide body limb), a head over
// each head link that has no limb of its own, the body triangles in the side's shade. Each
// picture carries a dark outline, so crossing limbs stay apart. The plain limb lines they
// replace are switched off. Presentation only: nothing here is read back by the fight.
#include <string>
#include <vector>

#include "base/points.h"
#include "fight/body/body_renderers.h"
#include "platform/engine/game_object.h"
#include "platform/engine/line_renderer.h"
#include "platform/engine/mesh.h"
#include "platform/engine/material.h"
#include "platform/engine/sprite_renderer.h"

namespace riposte {

class Fighter;
class LimbShape;
class Skeleton;

class BodySprites {
 public:
  // `side` 0 draws the player's scheme, 1 the opponent's.
  BodySprites(Fighter& fighter, int side);
  ~BodySprites();
  BodySprites(const BodySprites&) = delete;
  BodySprites& operator=(const BodySprites&) = delete;

  // Makes the sprites once the body's views exist, then places them on the body as it stands.
  void Refresh();

 private:
  enum class Kind { Limb, Head };
  struct Part {
    Kind kind = Kind::Limb;
    const LimbShape* limb = nullptr;  // the shape whose plain line the picture replaces
    const Point3* a = nullptr;
    const Point3* b = nullptr;
    float width = 0.0f;
    float trimStart = 0.0f;
    float trimEnd = 0.0f;
    std::string picture;
    engine::Ref<engine::SpriteRenderer> renderer;
  };
  void Build();
  void Clear();
  // The body the parts were made for: a skeleton read anew makes them again.
  bool BuiltFor(const Skeleton* skeleton) const;
  void Place(Part& part, bool facingLeft, int index) const;
  // Keeps the body's plain lines of replaced limbs off and its meshes in the side's shade.
  void SwitchOffReplaced();

  Fighter* fighter_;
  std::string scheme_;
  engine::Ref<engine::Material> shade_;
  engine::Ref<engine::GameObject> root_;
  std::vector<Part> parts_;
  const Skeleton* skeleton_ = nullptr;
  std::vector<const LimbShape*> limbs_;
  bool built_ = false;
  // The view's drawers and meshes, walked again only after its hierarchy changed; the lines
  // of the replaced limbs derived from them.
  engine::KeptComponentsInChildren<LineDrawer> drawers_;
  engine::KeptComponentsInChildren<engine::MeshRenderer> meshes_;
  std::vector<engine::Ref<engine::LineRenderer>> replacedLines_;
  bool replacedStale_ = true;
};

}  // namespace riposte
