#pragma once
// The one component through which the fight controller shows a fight. Its parts (round timer,
// banner, pause panel, result panels, notices) come with the fight presentation; until then it
// shows nothing and answers as a presenter without a round timer.
#include <memory>

#include "fight/controller/fight_hosts.h"
#include "ui/popup_base.h"

namespace riposte {

class FightScreenPresenter : public PopupBase, public FightPresenter {
 public:
  static constexpr const char* kPopupName = "FightScreenPresenter";
  FightScreenPresenter() : PopupBase(kPopupName) {}
};

}  // namespace riposte
