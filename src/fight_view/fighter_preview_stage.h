#pragma once
// The fighter preview beside a screen's lists: it shows the player's fighter from a copy of
// its loadout in a pose and performs one move by name, then reports the move's end. It is
// presentation only: the copy never reaches a fight and nothing here feeds one. The move lasts
// its frames' ticks at 60 a second (a move the fight definitions do not know lasts one second).
#include <string>

#include "fight/loadout/fighter_loadout.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "ui/text/label_alias.h"

namespace riposte {

class FighterPreviewStage : public engine::MonoBehaviour {
 public:
  static constexpr float kTickSeconds = 1.0f / 60.0f;
  static constexpr float kUnknownMoveSeconds = 1.0f;

  // Set in the prefab; may be absent. It names the move while one plays.
  engine::Ref<LabelAlias> caption;

  void SetWidth(float width) { width_ = width; }
  float Width() const { return width_; }
  // The loadout is copied; the pose and its animation are what the stage stands in.
  void ShowPlayer(const LoadoutPtr& loadout, int pose, const std::string& animation);
  // False (and nothing plays) for an empty name or while a move plays.
  bool PlayMove(const std::string& name);
  // Back to the pose; a running move ends without its report.
  void ResetFighter();
  bool IsPlaying() const { return playing_; }
  const std::string& PlayingMove() const { return move_; }
  int Pose() const { return pose_; }
  const LoadoutPtr& Loadout() const { return loadout_; }
  // Raised once when a move has played to its end.
  engine::Event<>& MoveFinished() { return finished_; }

  void Update() override;
  std::string DumpState() const override;

 private:
  void ShowCaption(const std::string& text);

  LoadoutPtr loadout_;
  int pose_ = 0;
  std::string animation_;
  std::string move_;
  bool playing_ = false;
  float left_ = 0.0f;
  float width_ = 0.0f;
  engine::Event<> finished_;
};

}  // namespace riposte
