#pragma once
// Two ways of downloading one URL into one file. Both delete a stale target before they start
// and what they wrote when they fail.
//  - FileDownload: the file form of HttpDownload. The body streams into a temporary file beside
//    the target (created empty), which is renamed over the target once the body is complete.
//  - WwwDownload: the older downloader over WWW, with an overall time-out in whole seconds of
//    the engine's monotonic clock; the body is written to the target when it has arrived.
// Main thread.
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "device/file_utils.h"
#include "net/internal/bundle_loader.h"
#include "net/download_sink.h"
#include "net/http_download.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"
#include "platform/web/www.h"

namespace riposte {

// Writes the body into the temporary file and moves it over the target at the end.
class FileDownloadHandler : public DownloadSink {
 public:
  static constexpr std::string_view kLockedTargetFormat = "Download target {} is in use";

  // Opens the temporary file for writing, emptied (its folder is created when missing); a file
  // that cannot be opened throws FileError.
  FileDownloadHandler(std::shared_ptr<const DownloadAddress> url, std::string targetPath,
                      std::string tempPath);
  ~FileDownloadHandler() override;

  const std::string& targetPath() const { return target_path_; }
  const std::string& tempPath() const { return temp_path_; }

  void Abort() override;
  void Dispose() override;
  // Closes the file without marking the handler aborted.
  void Close();

 protected:
  void OnData(std::span<const std::uint8_t> chunk, int32_t offset, int32_t count) override;
  // Closes the file and renames it over the target. A failed flush or move, a locked target
  // or a target that is a folder throws (the web layer fails the request) and removes the
  // temporary file.
  void OnCompleted() override;

 private:
  std::string target_path_;
  std::string temp_path_;
  std::unique_ptr<FileStream> stream_;
};

// The names other code uses for the same handler.
using FileDownloadWriter = FileDownloadHandler;
using FileDownloadSink = FileDownloadHandler;

class FileDownload : public HttpDownload {
 public:
  static constexpr std::string_view kTempSuffix = ".download";

  // Deletes the target and the temporary file at once.
  FileDownload(std::string targetPath, float timeout);

  const std::string& targetPath() const { return target_path_; }
  const std::string& tempPath() const { return temp_path_; }
  // The target's directory, the separator, the target's file name and the suffix.
  static std::string TempPathFor(std::string_view targetPath);

 protected:
  std::shared_ptr<DownloadSink> CreateSink(std::shared_ptr<const DownloadAddress> address) override;
  // Deletes the target and the temporary file, then the base's failure (logged at info level).
  void OnFailure(bool asError) override;

 private:
  std::string target_path_;
  std::string temp_path_;
};

class WwwDownload : public std::enable_shared_from_this<WwwDownload> {
 public:
  static constexpr std::string_view kRefusedText = "Download address refused: ";
  static constexpr std::string_view kTimeoutText = "Download timed out: ";
  // The longest body kept in memory, as for the bundles; a longer one fails the download.
  static constexpr std::size_t kMaxBodyBytes = BundleLoader::kMaxBundleBytes;
  // A smaller limit for tests (0: kMaxBodyBytes again).
  static void SetMaxBodyBytesForTests(std::size_t bytes);

  using Completed = engine::Event<>;
  using Progress = engine::Event<float>;
  using Failed = engine::Event<const std::string&>;

  // Creates the downloader, adds the callbacks and starts it (the first step runs inside).
  static std::shared_ptr<WwwDownload> Start(std::string url, std::string path,
                                            Completed::Handler completed, Failed::Handler failed,
                                            Progress::Handler progress, bool checkUrl,
                                            float timeout);

  WwwDownload(std::string url, std::string path, float timeout);
  ~WwwDownload();

  void AddCompleted(Completed::Handler h) { completed_.Add(std::move(h)); }
  void RemoveCompleted(const Completed::Handler& h) { completed_.Remove(h); }
  void AddProgress(Progress::Handler h) { progress_.Add(std::move(h)); }
  void RemoveProgress(const Progress::Handler& h) { progress_.Remove(h); }
  void AddFailed(Failed::Handler h) { failed_.Add(std::move(h)); }
  void RemoveFailed(const Failed::Handler& h) { failed_.Remove(h); }

  // Deletes the target, then checks the address and runs the download as a job.
  void Begin(bool checkUrl);
  int BytesDownloaded() const;
  // Aborts a running request.
  void Dispose();

  const std::string& url() const { return url_; }
  const std::string& path() const { return path_; }
  bool running() const { return static_cast<bool>(job_); }

 private:
  static engine::Routine Step(std::shared_ptr<WwwDownload> self);
  void Fail(const std::string& message);

  std::string url_;
  std::string path_;
  std::string temp_path_;  // formed like FileDownload's, unused
  float timeout_;
  engine::Routine job_;
  std::shared_ptr<engine::WWW> www_;
  Completed completed_;
  Progress progress_;
  Failed failed_;
};

}  // namespace riposte
