#pragma once
// The clan notice: shown when a clan message arrives, but never over the hub or a fight; for a
// clan change (kind 4) the clan manager's own handling runs after it. The caller's continuation
// runs last, exactly once per call.
#include <functional>

namespace riposte {

class ClanNoticeHandler {
 public:
  static constexpr int kClanChangedKind = 4;

  // True unless the current screen is the hub or a fight.
  static bool CanShowNow();
  // The clan manager's clan-changed handling (the online layer installs it; none by default).
  static void SetClanChangedHandler(std::function<void()> handler);

  ClanNoticeHandler(int kind, std::function<void()> continuation)
      : kind_(kind), continuation_(std::move(continuation)) {}
  void operator()() const;

 private:
  int kind_;
  std::function<void()> continuation_;
};

}  // namespace riposte
