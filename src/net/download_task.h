#pragma once
// One file downloaded from a web address into a folder, its outcome told to one true-or-false
// callback, with an optional progress callback and an optional keep-awake mode. The task is one
// object for the process; its fields hold the latest start's values. Each download still tells
// the callbacks of its own start, exactly once. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "net/http_download.h"

namespace riposte {

class DownloadTask {
 public:
  using DoneCallback = std::function<void(bool)>;
  using ProgressCallback = std::function<void(float)>;
  static constexpr float kDefaultTimeoutSeconds = 120.0f;
  static constexpr std::string_view kStartFormat = "Download {0} as {1} into {2}";
  static constexpr std::string_view kRefusedFormat = "Download refused: the file name {0} leaves its folder";

  static DownloadTask& Instance();

  // Starts the download of `address` into folder/fileName. A file name that is empty, absolute,
  // holds a separator or is "." or ".." is refused: the done callback is told false at once and
  // there is no download.
  std::shared_ptr<HttpDownload> Start(std::string address, std::string fileName, std::string folder,
                                      DoneCallback done, ProgressCallback progress,
                                      std::int32_t expectedSize, int option, bool keepAwake);

  // The latest start's values.
  DoneCallback OnDone;
  ProgressCallback OnProgress;
  std::string Folder;
  std::string FileName;
  float TimeoutSeconds = kDefaultTimeoutSeconds;
  std::int32_t ExpectedSize = 0;
  bool KeepAwake = false;

  // How many keep-awake downloads run; the screen's sleep time-out is back once none does.
  int KeepAwakeCount() const { return keep_awake_count_; }
  // The progress a download reports: its own fraction without an expected size, else its bytes
  // over the expected size (not clamped).
  static float ProgressOf(const HttpDownload& download, std::int32_t expectedSize);
  static bool IsPlainFileName(std::string_view name);

 private:
  void EndKeepAwake();
  int keep_awake_count_ = 0;
};

}  // namespace riposte
