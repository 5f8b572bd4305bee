#include "net/game_center_verification.h"

#include "device/local_time_text.h"
#include "net/game_center_verification_text.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/number_format.h"
#include "platform/engine/text_format.h"
#include "platform/native/game_center.h"

namespace riposte {

using engine::Ref;
using native::GameCenterHelper;

namespace {

Ref<GameCenterVerification>& Cached() {
  static Ref<GameCenterVerification> instance;
  return instance;
}

void LogTime() {
  engine::Debug::Log("Game Center verification answered at " + LocalTimeText::Stamp());
}

}  // namespace

Ref<GameCenterVerification> GameCenterVerification::Instance() {
  if (!Cached()) {
    auto object = engine::GameObject::Create(GameCenterHelper::kObjectName);
    Cached() = object->AddComponent<GameCenterVerification>();
    engine::Object::DontDestroyOnLoad(object);
  }
  return Cached();
}

void GameCenterVerification::Awake() {
  RegisterMessage(GameCenterHelper::kSuccessMessage,
                  [this](const std::string& json) { OnSuccess(json); });
  RegisterMessage(GameCenterHelper::kFailureMessage,
                  [this](const std::string& error) { OnFailure(error); });
}

void GameCenterVerification::Request(Callback success, Callback failure, int32_t retries) {
  if (!json_.empty()) return;
  success_ = success ? std::move(success) : [] {};
  failure_ = failure ? std::move(failure) : [] {};
  retries_left_ = retries;
  requesting_ = true;
  Ask();
}

void GameCenterVerification::Ask() {
  engine::Debug::Log(engine::Format("Game Center verification: asking, {0} retries left, at {1}",
                                    retries_left_, LocalTimeText::Stamp()));
  GameCenterHelper::RequestVerificationJSON();
}

void GameCenterVerification::OnSuccess(const std::string& json) {
  if (!requesting_) return;
  if (!GameCenterVerificationText::IsComplete(json)) {
    // Asked again like any failure; the text itself stays out of the log.
    OnFailure("the verification data is not complete (" +
              engine::FormatInt(static_cast<int64_t>(json.size())) + " bytes)");
    return;
  }
  requesting_ = false;
  LogTime();
  // A credential: its length, never its text.
  engine::Debug::Log("Game Center verification data arrived (" +
                     engine::FormatInt(static_cast<int64_t>(json.size())) + " bytes)");
  json_ = json;
  Callback done = std::move(success_);
  success_ = nullptr;
  failure_ = nullptr;
  if (done) done();
}

void GameCenterVerification::OnFailure(const std::string& error) {
  if (!requesting_) return;
  LogTime();
  engine::Debug::LogError("Game Center verification failed: " + error);
  if (retries_left_ < 0) {
    requesting_ = false;
    Callback failed = std::move(failure_);
    success_ = nullptr;
    failure_ = nullptr;
    if (failed) failed();
    return;
  }
  --retries_left_;
  Ask();
}

}  // namespace riposte
