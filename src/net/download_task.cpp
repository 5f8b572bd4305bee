#include "net/download_task.h"

#include <filesystem>
#include <utility>

#include "device/device_info.h"
#include "foundation/log.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/screen.h"

namespace riposte {

DownloadTask& DownloadTask::Instance() {
  static DownloadTask task;
  return task;
}

bool DownloadTask::IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

float DownloadTask::ProgressOf(const HttpDownload& download, std::int32_t expectedSize) {
  if (expectedSize <= 0) return download.Progress();
  return static_cast<float>(download.DownloadedBytes()) / static_cast<float>(expectedSize);
}

void DownloadTask::EndKeepAwake() {
  if (keep_awake_count_ > 0 && --keep_awake_count_ == 0) {
    engine::Screen::set_sleepTimeout(DeviceInfo::SleepTimeout());
  }
}

std::shared_ptr<HttpDownload> DownloadTask::Start(std::string address, std::string fileName,
                                                  std::string folder, DoneCallback done,
                                                  ProgressCallback progress,
                                                  std::int32_t expectedSize, int option,
                                                  bool keepAwake) {
  OnDone = done;
  OnProgress = progress;
  Folder = folder;
  FileName = fileName;
  ExpectedSize = expectedSize;
  KeepAwake = keepAwake;
  Log::InfoFormat(kStartFormat, address, fileName, folder);
  if (!IsPlainFileName(fileName)) {
    Log::ErrorFormat(kRefusedFormat, fileName);
    if (done) done(false);
    return nullptr;
  }
  if (keepAwake) {
    if (keep_awake_count_++ == 0) engine::Screen::set_sleepTimeout(engine::SleepTimeout::NeverSleep);
  }
  const std::string path = (std::filesystem::path(folder) / fileName).string();
  // Each download ends its own start's callbacks: a later start replaces only the fields.
  auto finish = [this, done, keepAwake](bool success) {
    if (keepAwake) EndKeepAwake();
    if (done) done(success);
  };
  return HttpDownload::Create(
      std::move(address), path, HttpDownload::Handler([finish](HttpDownload&) { finish(true); }),
      HttpDownload::Handler([finish](HttpDownload&) { finish(false); }),
      HttpDownload::Handler([progress, expectedSize](HttpDownload& d) {
        if (progress) progress(ProgressOf(d, expectedSize));
      }),
      option, false, TimeoutSeconds);
}

}  // namespace riposte
