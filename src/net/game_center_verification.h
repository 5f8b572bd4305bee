#pragma once
// The Game Center identity-verification data of the signed-in player, one JSON text a server
// checks the player's identity with. The plug-in answers by native message to the host object
// "[GameCenterHelper]"; a failure is asked again while retries last, then the failure callback
// runs once. An answer that is no complete verification text counts as a failure. The JSON is
// a credential (signature, salt): only its arrival and length are logged. Main thread.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/behaviour.h"

namespace riposte {

class GameCenterVerification : public engine::MonoBehaviour {
 public:
  using Callback = std::function<void()>;

  // The component on its host object, made on first use and kept across scenes.
  static engine::Ref<GameCenterVerification> Instance();

  // Nothing while a text is held. Missing callbacks do nothing.
  void Request(Callback success, Callback failure, int32_t retries);
  const std::string& Json() const { return json_; }
  void Reset() { json_.clear(); }
  int32_t RetriesLeft() const { return retries_left_; }

  void Awake() override;

 private:
  void OnSuccess(const std::string& json);
  void OnFailure(const std::string& error);
  void Ask();

  std::string json_;
  int32_t retries_left_ = 0;
  bool requesting_ = false;  // an answer outside a request is not ours to act on
  Callback success_;
  Callback failure_;
};

}  // namespace riposte
