#pragma once
// A fighter shown outside a fight: a real fighter built from a loadout that plays moves without
// any control, kept between the screen's edges as the main camera sees them, the fighters it
// spawns following it, all drawn through a fighter display on a scene layer of its own. Nothing
// here feeds a fight. The developer's Equals key steps it once, Minus stops or starts it.
// A show may try an item on, and a context may put its offered product on (ShowcaseOffers).
// Beside a screen's lists (FighterPreviewStage) it performs one move by name at a time and
// reports its end: a move lasts its frames' ticks at 60 a second, one the fight definitions do
// not know one second.
#include <memory>
#include <string>
#include <vector>

#include "fight/fighter/fighter.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight/selector/move_selector.h"
#include "fight_view/arena_scene.h"
#include "fight_view/fighter_display.h"
#include "fight_view/scene_layer.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "ui/text/label_alias.h"

namespace riposte {

class FighterShowcase : public engine::MonoBehaviour {
 public:
  const char* TypeName() const override { return "FighterShowcase"; }
  static constexpr int kEqualsKey = 61;
  static constexpr float kTickSeconds = 1.0f / 60.0f;
  static constexpr float kUnknownMoveSeconds = 1.0f;
  static constexpr int kMinusKey = 45;
  // The contexts a screen shows a fighter in, and the loadout type each gives.
  static constexpr const char* kContexts[11] = {"hub",     "list",   "shop",   "inventory", "collection", "step",
                                                "profile", "season", "clan",   "raid",      "preview"};
  static constexpr int kContextCodes[11] = {2, 1, 3, 4, 5, 6, 6, 7, 8, 8, 9};

  float bodyX = 1.0f;
  float bodyY = 0.0f;
  // The shown fighters' tint and whether each frame steps them.
  engine::Color tint{40.0f / 255.0f, 20.0f / 255.0f, 9.0f / 255.0f, 1.0f};
  bool autoStep = true;
  bool reapplyEquipment = false;

  engine::Event<FighterEventArgs&> MoveEnded;
  engine::Event<> Signal;
  // Set in a prefab; may be absent. It names the move while one plays.
  engine::Ref<LabelAlias> caption;

  // The equipment put on every shown loadout: an empty slot leaves the loadout's own item.
  SlotRecord shownEquipment;

  // Width 0 stands for the screen's; both are kept for the owner. The player's loadout is the
  // one shown until a show names another.
  void Init(float width, float value);
  // The item (none: nothing) goes into the slot its category names before the fighter is built.
  void Show(const ShopItemPtr& item, const LoadoutPtr& loadout, int fightState, const std::string& context);
  void ShowLoadout(const LoadoutPtr& loadout, int fightState, const std::string& context);
  // A copy of the player's loadout.
  void ShowPlayer(int fightState, const std::string& context);
  void ShowPlayer(const ShopItemPtr& item, int fightState, const std::string& context);
  // A copy of the loadout, in the pose (the fight state) and its animation (the context).
  void ShowPlayer(const LoadoutPtr& loadout, int pose, const std::string& animation);
  void SetWidth(float width) { referenceWidth_ = width; }
  float Width() const { return referenceWidth_; }
  // The catalogue's move of the name is asked of the main fighter, and the move plays until its
  // time is up. False (and nothing plays) for an empty name or while a move plays.
  bool PlayMove(const std::string& name);
  // Back to the pose; a running move ends without its report.
  void ResetFighter();
  bool IsPlaying() const { return playing_; }
  const std::string& PlayingMove() const { return move_; }
  int Pose() const { return fightState_; }
  const LoadoutPtr& Loadout() const { return loadout_; }
  // Raised once when a move has played to its end.
  engine::Event<>& MoveFinished() { return finished_; }
  // Whether some slot holds another item than the shown equipment's; a slot empty on either
  // side never differs, the variant slots count only for the player's loadout kind.
  bool EquipmentDiffers(const FighterLoadout& loadout) const;
  static bool ItemDiffers(const ShopItemPtr& a, const ShopItemPtr& b);
  // The context's offered product goes into its slot.
  void ApplyContextOffer(const std::string& context);
  void SetBodyPosition(float x, float y);
  void PlaceBody();
  void Restart();
  void Clear();
  void Step();
  void Update() override;
  void OnDestroy() override;

  static int ContextCode(const std::string& text);

  Fighter* GetFighter() const { return fighter_.get(); }
  const std::vector<std::shared_ptr<Fighter>>& Fighters() const { return fighters_; }
  const LoadoutPtr& GetLoadout() const { return loadout_; }
  const std::string& GetContextKey() const { return contextKey_; }
  int GetFightState() const { return fightState_; }
  bool IsStarted() const { return started_; }
  bool IsDisplayShown() const { return displayShown_; }
  // The steps taken since the last show.
  int StepCount() const { return steps_; }
  float GetReferenceWidth() const { return referenceWidth_; }
  float GetReferenceValue() const { return referenceValue_; }
  // The horizontal limits the last attached fighter got, in the showcase's frame.
  float LeftLimit() const { return left_; }
  float RightLimit() const { return right_; }
  FighterDisplay* GetDisplay() const { return display_.get(); }
  std::string DumpState() const override;

 private:
  void RecreateDisplay();
  void TakeShownEquipment();
  void ShowCaption(const std::string& text);
  void AttachFighter(Fighter& fighter);
  void Unsubscribe(Fighter& fighter);
  void OnChildSpawned(Fighter* child);
  void ApplyFightState();
  void ShowViews();
  void ProcessRemovals();
  void ReleaseFighter(const std::shared_ptr<Fighter>& fighter);

  float referenceWidth_ = 0.0f;
  float referenceValue_ = 0.0f;
  std::string contextKey_;
  bool started_ = false;
  bool displayShown_ = false;
  int fightState_ = 0;
  LoadoutPtr loadout_;
  std::shared_ptr<Fighter> fighter_;
  std::unique_ptr<FighterDisplay> display_;
  ArenaScene scene_;
  std::unique_ptr<SceneLayer> layer_;
  MoveSelector moveSelector_;
  std::vector<std::shared_ptr<Fighter>> fighters_;
  std::vector<std::shared_ptr<Fighter>> pending_;
  std::vector<Fighter*> toRemove_;
  float left_ = 0.0f;
  float right_ = 0.0f;
  bool noCameraLogged_ = false;
  int steps_ = 0;
  std::string move_;
  bool playing_ = false;
  float timeLeft_ = 0.0f;
  engine::Event<> finished_;
};

}  // namespace riposte
