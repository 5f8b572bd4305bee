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
  FightScreenPresenter() = default;

  // The controller holds its presenter weakly: this reference ends with the component.
  PresenterRef AsPresenter() const { return self_; }
  void OnDestroy() override {
    self_.reset();
    PopupBase::OnDestroy();
  }

 private:
  std::shared_ptr<FightPresenter> self_{static_cast<FightPresenter*>(this), [](FightPresenter*) {}};
};

}  // namespace riposte
