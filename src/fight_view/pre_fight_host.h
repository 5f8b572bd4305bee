#pragma once
// What the panels before a fight ask of the layers above them: the player's dan and server-held
// currencies (and when they change), clan membership, the connection and the raids, the online profile as a
// loadout and where popups go. The runner installs the game's; the default stands for a device
// alone: dan 0, nothing held, no clan, offline, no raids, no loadout, popups under the panel's parent.
// Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fight/loadout/fighter_loadout.h"
#include "platform/engine/transform.h"

namespace riposte {

class PreFightHost {
 public:
  virtual ~PreFightHost() = default;

  virtual int32_t Dan() const { return 0; }
  virtual int64_t Currency(const std::string& name) const {
    (void)name;
    return 0;
  }
  virtual bool IsInClan() const { return false; }
  virtual bool IsOnline() const { return false; }
  // Whether the raid matcher can be reached: only then does a raid wait for other players.
  virtual bool RaidsAvailable() const { return false; }
  virtual LoadoutPtr ClientLoadout() const { return nullptr; }
  virtual engine::Transform* PopupRoot(engine::Transform* panelParent) const { return panelParent; }

  // The player's dan or currencies changed. Listeners are called in the order they were added;
  // a listener removed while the others run is not called.
  int AddPlayerChanged(std::function<void()> listener);
  void RemovePlayerChanged(int token);
  void RaisePlayerChanged();

  // The hosts' (`FightViewHosts::preFight`); a null part is a fresh default. Listeners stay with
  // the host they were added to.
  static PreFightHost& Current();

 private:
  struct Listener {
    int token;
    std::function<void()> call;
  };
  std::vector<Listener> listeners_;
  int nextToken_ = 1;
};

}  // namespace riposte
