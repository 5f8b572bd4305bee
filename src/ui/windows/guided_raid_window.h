#pragma once
// What the guided raid window step needs of the raid window (window 29) beyond the window base:
// its guided mode, its second highlight object and its player card, whose button the step marks
// once the card's layout is done. The raid window's class answers it.
#include <functional>
#include <utility>
#include <vector>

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

// The card-ready handlers of a raid window: a layout asked for is completed on the window's next
// update, which shows the highlight in guided mode and calls every handler once.
class GuidedCardLayout {
 public:
  // A handle for the handler; 0 (nothing kept) without a card or a handler.
  int Add(bool hasCard, std::function<void()> handler) {
    if (!hasCard || !handler) return 0;
    ready_.emplace_back(++nextHandle_, std::move(handler));
    return nextHandle_;
  }
  void Remove(int handle) {
    std::erase_if(ready_, [handle](const auto& entry) { return entry.first == handle; });
  }
  void Request() { pending_ = true; }
  void Complete(const engine::Ref<engine::GameObject>& highlight, bool guided) {
    if (!pending_) return;
    pending_ = false;
    if (highlight) highlight->SetActive(guided);
    // Each handler hears one completion; a handler may take itself off meanwhile.
    const auto handlers = ready_;
    for (const auto& [handle, handler] : handlers) {
      if (handler) handler();
    }
  }

 private:
  std::vector<std::pair<int, std::function<void()>>> ready_;
  int nextHandle_ = 0;
  bool pending_ = false;
};

}  // namespace riposte
