#pragma once
// What the shop offer step needs of window 18 beyond the window base: its own three buttons
// (close, use, buy), which the step wires to its two chains and its purchase, and the owned
// count the window shows again after a purchase. Window 18's class answers it; a window 18
// without it (the stand-in) offers its two action buttons to the two chains only.
#include "platform/engine/object.h"
#include "platform/ui/button.h"

namespace riposte {

class ShopOfferControls {
 public:
  // The shop catalogue's product the offer sells: its price captions the buy button and its
  // purchase counts the offered resource up.
  static constexpr const char* kOfferProduct = "offer_tokens";

  virtual ~ShopOfferControls() = default;
  virtual engine::Ref<engine::Button> CloseButton() = 0;
  virtual engine::Ref<engine::Button> UseButton() = 0;
  virtual engine::Ref<engine::Button> BuyButton() = 0;
  // Reads the owned count again and shows it.
  virtual void RefreshOwnedCount() = 0;
};

}  // namespace riposte
