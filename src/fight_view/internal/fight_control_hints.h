#pragma once
// The game-controller hints over a fight: the player's bar and, in the two-player fight on one
// device, the opponent's, each with the buttons of its side's controller and the player's name.
// The two bars are popups of their own, found by name when this one wakes.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/event.h"
#include "ui/popup_base.h"
#include "ui/widgets/control_hint_group.h"

namespace riposte {

class FightController;
class FighterLoadout;

class FightControlHints : public PopupBase {
 public:
  static constexpr const char* kPlayerHintsName = "PlayerControlHints";
  static constexpr const char* kOpponentHintsName = "OpponentControlHints";
  // The four control hints and the name line.
  static constexpr int32_t kFirstHint = 700;
  static constexpr int32_t kShopHint = 702;
  static constexpr int32_t kOfferHint = 703;
  static constexpr int32_t kNameLine = 704;
  static constexpr int32_t kVersusKind = 18;
  // The name line's text, {0} the loadout's name; shown as it stands (mode 1).
  static constexpr const char* kNameLineFormat = "{0}";
  static constexpr int kNameLineMode = 1;

  // Whether the shop has an offer the player can still take in its first (0) or second (1)
  // offer list.
  using OfferCheck = std::function<bool(int list)>;
  // Read when a side is bound; none: no offer.
  OfferCheck offers;

  engine::Ref<ControlHintGroup> playerHints;
  engine::Ref<ControlHintGroup> opponentHints;

  void Awake() override;
  void OnDestroy() override;
  void Bind(FightController* controller);
  void Unbind();
  void RefreshOpponent();
  // Shows the player's bar, and the opponent's in the two-player fight of the fight screen.
  void ShowHints();
  void HideHints();
  FightController* GetController() const { return controller_; }

 private:
  void OnOpponentChanged(int kind);
  void BindSide(const engine::Ref<ControlHintGroup>& group, int side, const FighterLoadout& loadout, bool versus);

  FightController* controller_ = nullptr;
  engine::Delegate<void(int)> opponentChanged_;
  bool subscribed_ = false;
};

}  // namespace riposte
