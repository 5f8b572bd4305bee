#pragma once
// Holds the objects quest scripts put over the list screen: each is moved under the host and
// marked for the offline list, the online list, or neither (always shown); the screen shows the
// ones of the list it shows. The registry's objects named after the host come in by their name:
// "<host>" itself, "<host>/offline/...", "<host>/online/..." or "<host>/<other>".
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"

namespace riposte {

class UiObjectRegistry;

class ScriptObjectHost : public engine::MonoBehaviour {
 public:
  enum class Mark { kOffline, kOnline, kNeither };
  static constexpr const char* kOfflinePart = "offline";
  static constexpr const char* kOnlinePart = "online";

  void Host(const engine::Ref<engine::GameObject>& object, Mark mark);
  // Lets every hosted object go; those the registry no longer holds are destroyed.
  void Clear();
  // The registry's objects under the host's name come in (each once).
  void SyncAll();
  // The registry's object of exactly the host's name comes in.
  void SyncSingle();
  void SetOfflineObjectsActive(bool on) { SetActive(Mark::kOffline, on); }
  void SetOnlineObjectsActive(bool on) { SetActive(Mark::kOnline, on); }
  std::size_t Count() const { return hosted_.size(); }
  bool Hosts(const engine::Ref<engine::GameObject>& object) const;
  // The mark a registry name under the host's name gives; false for another name.
  static bool MarkOf(const std::string& hostName, const std::string& name, Mark& mark);

 private:
  struct Hosted {
    engine::Ref<engine::GameObject> object;
    Mark mark;
  };
  void SetActive(Mark mark, bool on);
  std::vector<Hosted> hosted_;
};

}  // namespace riposte
