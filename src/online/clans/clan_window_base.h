#pragma once
// The base of the numbered clan windows: an online window that also follows the own clan's
// membership events while it is open. The local player leaving or being kicked runs the own
// hook and closes the window with 0; another member's leave or kick and a role change only run
// their hooks. A closed window ignores late events.
#include <cstdint>
#include <memory>
#include <string>

#include "online/common_ui/online_window_base.h"
#include "protocol/clan_messages.h"

namespace riposte {

class ClanManager;

class ClanWindowBase : public OnlineWindowBase {
 public:
  static constexpr const char* kNullMemberError = "Clan window: a role change without its member";

  void Open(const std::string& title, const std::string& firstCaption, const std::string& secondCaption,
            int buttonMode) override;
  void CloseWithResult(const WindowResult& result) override;
  void TearDown() override;

  void OnMemberLeftEvent(std::int64_t playerId);
  void OnMemberKickedEvent(std::int64_t playerId);
  void OnRoleChangedEvent(std::shared_ptr<protocol::ClanMember> member);
  bool ListensToClan() const { return static_cast<bool>(clans_); }

 protected:
  virtual void OnOwnLeft(std::int64_t) {}
  virtual void OnOwnKicked(std::int64_t) {}
  virtual void OnMemberLeft(std::int64_t) {}
  virtual void OnMemberKicked(std::int64_t) {}
  virtual void OnMemberRoleChanged(const std::shared_ptr<protocol::ClanMember>&) {}

 private:
  void StopListeningToClan();
  std::shared_ptr<ClanManager> clans_;
};

}  // namespace riposte
