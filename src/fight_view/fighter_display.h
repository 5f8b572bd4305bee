#pragma once
// What is drawn of the fighters in one scene: the fighter pair with the shown fighters' bodies
// and two layers of sprite effects, one behind and one in front of them. The display turns the
// three presentation events of each fighter it shows into effects that start, stop at once or
// play out at the fighter's body.
#include <memory>
#include <vector>

#include "base/points.h"
#include "fight_view/sprite_effect_player.h"
#include "platform/engine/color.h"
#include "platform/engine/game_object.h"

namespace riposte {

class ArenaScene;
class BodyAnchor;
class Fighter;
class MoveEvent;
class Skeleton;
struct SpawnedObject;

// The shown fighters: their bodies in order of addition, the first two main ones as the pair,
// all under one root object.
class FighterPair {
 public:
  struct Member {
    Skeleton* skeleton = nullptr;
    bool main = false;
    engine::Color tint;
  };
  FighterPair();
  ~FighterPair();
  const engine::Ref<engine::GameObject>& Root() const { return root_; }
  void Add(Skeleton* skeleton, bool main, const engine::Color& tint);
  void RemoveAt(std::size_t index);
  void Clear();
  Skeleton* First() const { return first_; }
  Skeleton* Second() const { return second_; }
  bool HasBothMains() const { return first_ != nullptr && second_ != nullptr; }
  // Horizontal distance of the two main bodies' centres; 0 without both.
  float Distance() const;
  const std::vector<Member>& Members() const { return members_; }

 private:
  engine::Ref<engine::GameObject> root_;
  Skeleton* first_ = nullptr;
  Skeleton* second_ = nullptr;
  std::vector<Member> members_;
};
using FighterGroup = FighterPair;

// One layer of sprite effects with its player, made on first use.
class EffectLayer {
 public:
  explicit EffectLayer(const char* name);
  ~EffectLayer();
  const engine::Ref<engine::GameObject>& GetObject() const { return object_; }
  SpriteEffectPlayer* Player() const { return player_.get(); }
  void Prepare();
  void StartEffect(SpriteEffectOwner& owner, const SpriteEvent& record);
  // Stops the owner's effect of the record's name at once.
  bool StopEffect(const SpriteEvent& record, const SpriteEffectOwner* owner);
  // Lets the owner's effect of the record's name play out.
  bool ReleaseEffect(const SpriteEvent& record, const SpriteEffectOwner* owner);
  void StopAll();
  void Clear();
  void Tick();
  // The names the fight controller and the fight view use: the player made on first use (its
  // object under the layer's), and one step of it.
  void EnsurePlayer() { Prepare(); }
  void Step() { Tick(); }

 private:
  engine::Ref<engine::GameObject> object_;
  std::unique_ptr<SpriteEffectPlayer> player_;
};
// The host of a timed-effect player.
using EffectPlayerHost = EffectLayer;

class FighterDisplay {
 public:
  FighterDisplay();
  ~FighterDisplay();
  FighterDisplay(const FighterDisplay&) = delete;
  FighterDisplay& operator=(const FighterDisplay&) = delete;

  // Places the display in the scene's fight layer (or its first layer) with y drawn downward.
  void Setup(const ArenaScene& scene);
  // The simulation's arena (its left edge and width) laid over the scene's width: the display
  // root scales and shifts so a fighter at the arena's middle stands at the scene's middle.
  // Until then (or for an arena of no width) the simulation's units are the scene's.
  void FitToArena(float simLeft, float simWidth);
  // A simulation point in scene units (x from the scene's left edge, y as the simulation's).
  Point3 ToScene(const Point3& p) const;
  float BodyScale() const { return bodyScale_; }
  // The side's colour on every line of the fighter's body (player 0, opponent 1).
  static engine::Color SideColor(int side);
  // `side` 0 for the player's, 1 for the opponent's (their body colour).
  void AddFighter(Fighter& fighter, int side = 0);
  void RemoveFighter(Fighter& fighter);
  void Clear();
  void StopAllEffects();
  void Tick();

  void OnPresentationA(MoveEvent* request);
  void OnPresentationB(MoveEvent* request);
  void OnPresentationC(MoveEvent* request);
  // A spawned object of the fighter gets an engine object under the fighter's view, one child
  // per part at the part's body node; a reused one is shown again and placed anew.
  void ShowSpawnedObject(Fighter& fighter, SpawnedObject& object);

  const engine::Ref<engine::GameObject>& GetRoot() const { return root_; }
  FighterPair& GetPair() { return pair_; }
  const FighterPair& GetPair() const { return pair_; }
  EffectLayer& GetBackEffects() { return back_; }
  EffectLayer& GetFrontEffects() { return front_; }
  // Where the record's effect starts on the fighter: the body node its anchor names, shifted by
  // the anchor's offset; the body centre when the anchor names no node of this body.
  static engine::Vector3 AnchorOf(const Fighter& fighter, const SpriteEvent& record);
  static engine::Vector3 AnchorAt(const Fighter& fighter, const BodyAnchor& anchor);

 private:
  class Owner;
  Owner* OwnerOf(const MoveEvent& request);
  static void ColourBody(Owner& owner);

  float bodyScale_ = 1.0f;
  float sceneWidth_ = 0.0f;
  float simCentre_ = 0.0f;
  float floorY_ = 0.0f;

  engine::Ref<engine::GameObject> root_;
  FighterPair pair_;
  EffectLayer back_;
  EffectLayer front_;
  std::vector<std::unique_ptr<Owner>> owners_;
};

}  // namespace riposte
