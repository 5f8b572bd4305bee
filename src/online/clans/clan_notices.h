#pragma once
// The notices the clan manager queues: the player's own role changed, the player is no longer in
// a clan (kicked, or found outside the remembered one at login), and the new leader's status
// message. Main thread.
#include <cstdint>
#include <memory>
#include <string>

#include "rules/notice_queue.h"
#include "rules/status_notice.h"

namespace riposte {

using ClanLeaderNotice = StatusNotice;

// A toast of the new role; coming from the lowest role it also runs the clan-changed handling.
class ClanRoleNotice : public QueuedNotice {
 public:
  ClanRoleNotice(int newRole, int previousRole) : QueuedNotice(0, 0), newRole_(newRole), previousRole_(previousRole) {}
  int NewRole() const { return newRole_; }
  int PreviousRole() const { return previousRole_; }
  bool CanShow() override { return NoticeScreenAllows(); }
  void Show() override;
  // The toast's text: the role's words as the language has them.
  std::string Text() const;

 private:
  int newRole_;
  int previousRole_;
};
using ClanRoleChangedNotice = ClanRoleNotice;

// A message box with the clan's name, shown as it stands.
class KickedFromClanNotice : public QueuedNotice {
 public:
  KickedFromClanNotice(std::int64_t playerId, std::string clanName)
      : QueuedNotice(0, 0), playerId_(playerId), clanName_(std::move(clanName)) {}
  ~KickedFromClanNotice() override { *alive_ = false; }
  bool CanShow() override { return true; }
  void Show() override;
  std::int64_t PlayerId() const { return playerId_; }
  const std::string& ClanName() const { return clanName_; }

 private:
  void Done();

  std::int64_t playerId_;
  std::string clanName_;
  bool finished_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
using ClanLeftNotice = KickedFromClanNotice;

}  // namespace riposte
