#pragma once
// The clan raid's notice in the notice queue: group 2 (released by the raid), order 0. It
// shows nothing of its own yet, so each Show finishes at once.
#include "rules/notice_queue.h"

namespace riposte {

class ClanRaidNotice : public QueuedNotice {
 public:
  static constexpr int kGroup = 2;
  ClanRaidNotice() : QueuedNotice(kGroup, 0) {}
  bool CanShow() override { return true; }
  void Show() override { Finish(); }
};

}  // namespace riposte
