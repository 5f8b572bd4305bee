#pragma once
// The hub's middle: the player's fighter on the stage backdrop, drawn in the player's part
// pictures (the fight's own scheme) in a guard stance, with the pictures of what it wears in the
// hand, on the arm, on the head and at the belt. It looks again at the worn items each frame and
// redraws when they changed, so an item put on or taken off in the shop shows at once. On a
// canvas of its own under the hub's, on the home screen only. Presentation only.
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "ui/images/resolution_image.h"

namespace riposte {

class HubFighterView : public engine::MonoBehaviour {
 public:
  const char* TypeName() const override { return "HubFighterView"; }
  static constexpr const char* kObjectName = "HubStage";
  static constexpr const char* kBackdropSprite = "ui/shop/stage";
  static constexpr const char* kPartFolder = "fighters/player";
  static constexpr int kCanvasOrder = -2;
  // The worn categories and where their pictures go.
  static constexpr const char* kSlots[] = {"weapon", "armor", "helmet", "charm"};

  engine::Ref<engine::GameObject> figure;
  // One picture per slot, in the order of kSlots.
  std::vector<engine::Ref<ResolutionImage>> wornPictures;

  // The stage under the parent (the home screen's object).
  static engine::Ref<HubFighterView> Build(const engine::Ref<engine::Transform>& parent);
  // The worn items' ids by slot, "weapon=blade armor=shield ..."; empty slots left out.
  static std::string WornSignature();
  // Shows what the profile's fighter wears now.
  void ShowWorn();
  const std::string& Shown() const { return shown_; }
  void Update() override;
  std::string DumpState() const override { return "worn=" + shown_; }

 private:
  std::string shown_;
  bool drawn_ = false;
};

}  // namespace riposte
