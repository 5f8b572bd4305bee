#pragma once
// The notice that a raid battle ended without a win for the player while he was fighting it: it
// waits in the notice queue (group 0) until the screen is neither the hub nor the fight, then
// shows one box with one of the battle-over texts. Nothing shows when the battle is gone or won
// by then. Main thread.
#include <string>

#include "rules/notice_queue.h"

namespace riposte {

class RaidBattleOverNotice : public QueuedNotice {
 public:
  static constexpr int kGroup = 0;
  static constexpr const char* kTitleAlias = "raid.battle_over.title";
  static constexpr const char* kConfirmAlias = "online.close";

  RaidBattleOverNotice() : QueuedNotice(kGroup, 0) {}
  // The box's text: one of the five battle-over texts at random.
  static std::string PickText();

  bool CanShow() override;
  void Show() override;
};

}  // namespace riposte
