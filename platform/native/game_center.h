#pragma once
// Stand-in for the Game Center plug-in's identity verification: a request answers, as the
// device would, with a native message to "[GameCenterHelper]": "OnRequestVerificationJSONSuccess"
// with the verification JSON, or "OnRequestVerificationJSONFailed" with an error text. Unless
// tests script answers, every request fails at once as for a player who is not signed in.
// Any thread.
#include <string>

namespace native {

class GameCenterHelper {
 public:
  static constexpr const char* kObjectName = "[GameCenterHelper]";
  static constexpr const char* kSuccessMessage = "OnRequestVerificationJSONSuccess";
  static constexpr const char* kFailureMessage = "OnRequestVerificationJSONFailed";
  static constexpr const char* kNotAuthenticated =
      "Calling RequestVerificationJSON without being authenticated!";

  // Posts the next scripted answer (or the not-signed-in failure).
  static void RequestVerificationJSON();
  static int RequestCount();

  // The next requests answer these, in order.
  static void ScriptSuccess(std::string json);
  static void ScriptFailure(std::string error);
  static void ResetForTests();
};

}  // namespace native

// The plug-in's plain entry point.
extern "C" void GameCenterRequestVerificationJSON();
