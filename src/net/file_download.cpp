#include "net/internal/file_download.h"

#include <fmt/format.h>

#include <algorithm>

#include "foundation/job_runner.h"
#include "net/callbacks.h"
#include "platform/engine/debug.h"
#include "platform/engine/time.h"

namespace riposte {

// ---------------------------------------------------------------- FileDownloadHandler

FileDownloadHandler::FileDownloadHandler(std::shared_ptr<const DownloadAddress> url,
                                         std::string targetPath, std::string tempPath)
    : DownloadSink(std::move(url)),
      target_path_(std::move(targetPath)),
      temp_path_(std::move(tempPath)) {
  // Emptied when opened: a download always starts its temporary file afresh.
  stream_ = FileUtils::OpenStream(temp_path_, FileMode::Create, FileAccess::Write);
}

FileDownloadHandler::~FileDownloadHandler() {
  try {
    Close();
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
  }
}

void FileDownloadHandler::Close() {
  if (stream_) {
    auto stream = std::move(stream_);
    stream->Close();
  }
}

void FileDownloadHandler::Abort() {
  Close();
  DownloadSink::Abort();
}

void FileDownloadHandler::Dispose() {
  Close();
  DownloadSink::Dispose();
}

void FileDownloadHandler::OnData(std::span<const std::uint8_t> chunk, int32_t, int32_t count) {
  if (!stream_) return;
  const auto n = std::min(chunk.size(), static_cast<size_t>(std::max(count, 0)));
  stream_->write(reinterpret_cast<const char*>(chunk.data()), static_cast<std::streamsize>(n));
  if (!*stream_)
    throw FileError("write failed", temp_path_, std::make_error_code(std::errc::io_error));
}

void FileDownloadHandler::OnCompleted() {
  // Any failure here fails the download: the body never reached the target, so the temporary
  // file goes and the web layer reports the error.
  try {
    Close();
    if (FileUtils::Exists(target_path_) && FileUtils::IsLocked(target_path_)) {
      throw FileError(fmt::format(fmt::runtime(kLockedTargetFormat), target_path_), target_path_,
                      std::make_error_code(std::errc::device_or_resource_busy));
    }
    // The rename replaces the target in one step. No temporary file left to move (removed
    // under the transfer) is no body at the target.
    if (!FileUtils::Move(temp_path_, target_path_)) {
      throw FileError("move", temp_path_,
                      std::make_error_code(std::errc::no_such_file_or_directory));
    }
  } catch (const std::exception&) {
    FileUtils::TryDelete(temp_path_);
    throw;
  }
}

// ---------------------------------------------------------------- FileDownload

std::string FileDownload::TempPathFor(std::string_view targetPath) {
  const std::string directory = FileUtils::DirectoryOf(targetPath);
  const size_t slash = targetPath.find_last_of("/\\");
  const std::string_view file =
      slash == std::string_view::npos ? targetPath : targetPath.substr(slash + 1);
  return (directory.empty() ? std::string() : directory + "/") + std::string(file) +
         std::string(kTempSuffix);
}

FileDownload::FileDownload(std::string targetPath, float timeout)
    : HttpDownload(timeout), target_path_(std::move(targetPath)) {
  temp_path_ = TempPathFor(target_path_);
  FileUtils::Delete(target_path_);
  FileUtils::Delete(temp_path_);
}

std::shared_ptr<DownloadSink> FileDownload::CreateSink(
    std::shared_ptr<const DownloadAddress> address) {
  return std::make_shared<FileDownloadHandler>(std::move(address), target_path_, temp_path_);
}

void FileDownload::OnFailure(bool) {
  // The sink must let go of the temporary file before it can go.
  if (auto handler = std::dynamic_pointer_cast<FileDownloadHandler>(sink())) handler->Abort();
  FileUtils::Delete(target_path_);
  FileUtils::Delete(temp_path_);
  HttpDownload::OnFailure(false);
}

std::shared_ptr<HttpDownload> HttpDownload::Create(std::string url, std::string path,
                                                   Handler completed, Handler failed,
                                                   Handler progress, std::any tag, bool checkUrl,
                                                   float timeout) {
  return Start(std::make_shared<FileDownload>(std::move(path), timeout), std::move(url),
               std::move(completed), std::move(failed), std::move(progress), std::move(tag),
               checkUrl);
}

// ---------------------------------------------------------------- WwwDownload

WwwDownload::WwwDownload(std::string url, std::string path, float timeout)
    : url_(std::move(url)),
      path_(std::move(path)),
      temp_path_(FileDownload::TempPathFor(path_)),
      timeout_(timeout) {}

WwwDownload::~WwwDownload() = default;

std::shared_ptr<WwwDownload> WwwDownload::Start(std::string url, std::string path,
                                                Completed::Handler completed,
                                                Failed::Handler failed, Progress::Handler progress,
                                                bool checkUrl, float timeout) {
  auto download = std::make_shared<WwwDownload>(std::move(url), std::move(path), timeout);
  download->AddCompleted(std::move(completed));
  download->AddProgress(std::move(progress));
  download->AddFailed(std::move(failed));
  download->Begin(checkUrl);
  return download;
}

void WwwDownload::Begin(bool checkUrl) {
  FileUtils::Delete(path_);
  // Only web addresses are fetched, whatever the check flag says.
  bool web = false;
  try {
    DownloadAddress address(url_);
    web = address.IsWebAddress();
  } catch (const std::exception&) {
  }
  if (!web || (checkUrl && !AddressCheck::IsValid(url_))) {
    Fail(std::string(kRefusedText) + url_);
    return;
  }
  job_ = JobRunner::Instance()->Add(Step(shared_from_this()), false);
}

namespace {
std::size_t max_www_body_bytes = WwwDownload::kMaxBodyBytes;
}  // namespace

void WwwDownload::SetMaxBodyBytesForTests(std::size_t bytes) {
  max_www_body_bytes = bytes == 0 ? kMaxBodyBytes : bytes;
}

engine::Routine WwwDownload::Step(std::shared_ptr<WwwDownload> self) {
  self->www_ = std::make_shared<engine::WWW>(self->url_);
  self->www_->set_maxBodyBytes(max_www_body_bytes);
  // A monotonic clock: setting the device clock back must not stretch the time-out.
  const double start = engine::Time::realtimeSinceStartupAsDouble();
  while (!self->www_->isDone()) {
    Callbacks::SafeInvoke(self->progress_, std::max(self->www_->progress(), 0.0f));
    const auto seconds =
        static_cast<int64_t>(engine::Time::realtimeSinceStartupAsDouble() - start);
    if (self->timeout_ < static_cast<float>(seconds)) {
      // Abandoned: nothing the request still brings is used.
      self->www_->Dispose();
      self->job_ = engine::Routine();
      self->Fail(std::string(kTimeoutText) + self->url_);
      co_return;
    }
    co_yield nullptr;
  }
  self->job_ = engine::Routine();
  const std::string error = self->www_->error();
  if (!error.empty()) {
    self->Fail(error);
    co_return;
  }
  try {
    FileUtils::SaveBytes(self->path_, self->www_->bytes());
  } catch (const std::exception& e) {
    self->Fail(e.what());
    co_return;
  }
  Callbacks::SafeInvoke(self->completed_);
}

void WwwDownload::Fail(const std::string& message) {
  engine::Debug::LogError(message);
  FileUtils::Delete(path_);
  Callbacks::SafeInvoke(failed_, message);
}

int WwwDownload::BytesDownloaded() const {
  return www_ ? www_->bytesDownloaded() : 0;
}

void WwwDownload::Dispose() {
  if (www_) www_->Dispose();
}

}  // namespace riposte
