#pragma once
// What the guided raid window step needs of the raid window (window 29) beyond the window base:
// its guided mode, its second highlight object and its player card, whose button the step marks
// once the card's layout is done. The raid window's class answers it.
#include <functional>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"

namespace riposte {

class GuidedRaidWindow {
 public:
  virtual ~GuidedRaidWindow() = default;
  virtual void SetGuided(bool guided) = 0;
  // The window's second highlight object; null without one.
  virtual engine::Ref<engine::GameObject> GetHighlight() = 0;
  // The button of the window's player card (found by the card's fixed child name); null
  // without a card.
  virtual engine::Ref<engine::Button> CardButton() = 0;
  // Calls back once when the card's layout container completes, until removed; answers a
  // handle (0 without a card). The handler goes with the card.
  virtual int AddCardReady(std::function<void()> handler) = 0;
  virtual void RemoveCardReady(int handle) = 0;
  // Lays the card out again, without its sound.
  virtual void ResetCard() = 0;
};

}  // namespace riposte
