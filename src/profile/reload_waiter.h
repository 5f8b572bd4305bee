#pragma once
// The wait of the data reload for the platform sign-in result: the first of the result and the
// time-out completes it. It starts no sign-in of its own.
#include <cstdint>
#include <functional>

namespace riposte {

class ReloadWaiter {
 public:
  using Callback = std::function<void(bool signedIn)>;
  // What the waiter needs of the layers above. Each member may be empty (no event, no wait:
  // the wait then ends at once).
  struct Host {
    // Subscribes the handler to the sign-in result event, replacing an earlier one.
    std::function<void(Callback handler)> subscribeSignIn;
    std::function<void()> unsubscribeSignIn;
    // Starts a wait of the seconds on the coroutine host; the answer stops it.
    std::function<std::function<void()>(float seconds, std::function<void()> done)> startWait;
    // The configured wait in milliseconds.
    std::function<int32_t()> waitMilliseconds;
    // The follow-ups of a result: signed in, or not (empty: the game object's rule action with
    // 1, or its notification prompt count).
    std::function<void()> signedIn;
    std::function<void()> notSignedIn;
  };
  // The hosts' (`ProfileHosts::reloadWait`).

  ReloadWaiter() = default;
  // A wait still running stops; its callback is dropped, never called.
  ~ReloadWaiter();
  ReloadWaiter(const ReloadWaiter&) = delete;
  ReloadWaiter& operator=(const ReloadWaiter&) = delete;

  // Stops a running wait, keeps the callback and starts waiting.
  void Start(Callback callback);
  void Stop();
  void OnSignInResult(bool signedIn);
  // Runs the callback with the result when one is set, then clears it.
  void Complete(bool result);
  bool IsRunning() const { return static_cast<bool>(stopWait_); }
  bool HasCallback() const { return static_cast<bool>(callback_); }

 private:
  void OnTimeOut(std::uint64_t run);

  Callback callback_;
  std::function<void()> stopWait_;
  // A wait that was stopped must not time out later.
  std::uint64_t run_ = 0;
};
using SignInWaiter = ReloadWaiter;

}  // namespace riposte
