#pragma once
// Stand-in for the ads plug-in: five static callbacks the plug-in raises (ad available, ad not
// available with its format, request failed with the error, ad started, ad finished with the
// result) and the calls the game makes. Headless there is never an ad: a request answers "no
// ad available" at once and a show finishes nothing. Every call is recorded (tests read them
// and raise the callbacks themselves). Main thread.
#include <string>
#include <vector>

#include "platform/engine/event.h"

namespace native {

class AdPlugin {
 public:
  static constexpr int kInterstitial = 0;
  static constexpr int kRewarded = 1;
  // The result of a finished ad.
  static constexpr int kSkipped = 0;
  static constexpr int kCompleted = 1;

  static engine::Event<>& AdAvailable();
  static engine::Event<int>& AdNotAvailable();
  static engine::Event<const std::string&>& RequestFailed();
  static engine::Event<>& AdStarted();
  static engine::Event<int>& AdFinished();

  static bool IsAdAvailable(int format);
  // Headless: AdNotAvailable(format) before it returns, unless tests said otherwise.
  static void RequestAd(int format);
  static void ShowAd(int format);

  // Tests: the calls made ("request 1", "show 0", ...), whether a request answers at once, and
  // the formats that are ready.
  static std::vector<std::string> Calls();
  static void SetAnswersRequests(bool answers);
  static void SetAvailable(int format, bool available);
  static void ResetForTests();
};

}  // namespace native
