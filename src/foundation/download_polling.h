#pragma once
// The routine that drives one web download from start to end on the main thread: start it,
// then poll it every 1/60 s of real time (so a paused or slowed game does not slow it),
// watching for stalls, until the transfer has ended; then finish it, once.
#include <memory>

#include "platform/engine/routine.h"

namespace riposte {

// The steps of a download that the polling loop drives (the web layer's download implements
// them).
class PolledDownload {
 public:
  virtual ~PolledDownload() = default;
  // Sends the request (or fails the download at once).
  virtual void Begin() = 0;
  // True once the transfer has ended: done, failed or timed out.
  virtual bool IsDone() = 0;
  // Marks the download timed out when its byte count has not changed for too long.
  virtual void CheckStall() = 0;
  // Success or failure handling, then release.
  virtual void Finish() = 0;
};

class DownloadPolling {
 public:
  static constexpr float kPollSeconds = 1.0f / 60.0f;

  // A routine stopped before the transfer ends does nothing more: Finish is not called.
  static engine::Routine Run(std::shared_ptr<PolledDownload> download);
};

}  // namespace riposte
