#pragma once
// Holds the objects quest scripts put over the list screen: each is moved under the host and
// marked for the offline list, the online list, or neither (always shown); the screen shows the
// ones of the list it shows.
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"

namespace riposte {

class ScriptObjectHost : public engine::MonoBehaviour {
 public:
  enum class Mark { kOffline, kOnline, kNeither };

  void Host(const engine::Ref<engine::GameObject>& object, Mark mark);
  // Lets every hosted object go (destroyed with the host otherwise).
  void Clear();
  // What the registry holds comes in again; nothing is placed by name yet.
  void SyncAll() {}
  void SyncSingle() {}
  void SetOfflineObjectsActive(bool on) { SetActive(Mark::kOffline, on); }
  void SetOnlineObjectsActive(bool on) { SetActive(Mark::kOnline, on); }
  std::size_t Count() const { return hosted_.size(); }

 private:
  struct Hosted {
    engine::Ref<engine::GameObject> object;
    Mark mark;
  };
  void SetActive(Mark mark, bool on);
  std::vector<Hosted> hosted_;
};

}  // namespace riposte
