#pragma once
// The web traffic of the analytics context as routines on its host object: a GET with a
// time-out on the monotonic clock, progress and a stop when the internet goes away; a form
// POST over the older downloader and one over the web request; a number query reading the
// service's status reply. Each request ends exactly once through its completion.
#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/routine.h"
#include "platform/web/www.h"

namespace riposte {

struct HttpRequests {
  using GetCompletion =
      std::function<void(std::vector<uint8_t> bytes, std::string error, std::string address)>;
  using Progress = std::function<void(float progress)>;
  using PostCompletion =
      std::function<void(bool success, const std::string& text, const std::any& state)>;
  // Seconds on a monotonic clock.
  using Clock = std::function<double()>;

  static constexpr std::string_view kTimeoutText = "The request timed out";
  static constexpr std::string_view kAddressError =
      "No address, or not an https address or a loopback http address";
  static constexpr std::string_view kClientHeader = "X-Riposte-Client";
  static constexpr std::string_view kClientHeaderValue = "game";
  static constexpr std::string_view kPostFailedFormat = "Post to {0} failed: {1}";
  static constexpr std::string_view kCompletionFailedPrefix = "A request's completion failed: ";
  // Forms and status replies are small; a GET carries at most the content archive.
  static constexpr std::size_t kMaxFormReplyBytes = std::size_t{1} << 20;
  static constexpr std::size_t kMaxGetBytes = std::size_t{64} << 20;

  // timeout_ms 0 or less: no time-out. The progress callback may be empty; `clock` empty: the
  // steady clock.
  static engine::Routine Get(std::string address, GetCompletion completion, Progress progress,
                             int timeout_ms, Clock clock = {});
  // A completion that throws is not called again: its failure is logged at error level.
  // timeout_ms above 0: a post still running after that long is given up and ends with
  // kTimeoutText (0: it waits for the transfer, as the service's own messages do).
  static engine::Routine Post(std::string address, engine::WWWForm form,
                              PostCompletion completion, std::any state, int timeout_ms = 0,
                              Clock clock = {});
  // The same over the web request; a success passes no reply text.
  static engine::Routine WebPost(std::string address, engine::WWWForm form,
                                 PostCompletion completion, std::any state);
  // Exactly one of the two callbacks, with the time of the service's status reply.
  static engine::Routine QueryNumber(std::string address,
                                     std::function<void(const std::string& error)> onError,
                                     std::function<void(int64_t value)> onValue);
};

}  // namespace riposte
