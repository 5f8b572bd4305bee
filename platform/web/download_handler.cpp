#include "platform/web/download_handler.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/engine/folder_walk.h"
#include "platform/web/unity_web_request.h"

namespace engine {

DownloadHandler::~DownloadHandler() = default;

std::string DownloadHandler::GetText() const {
  auto bytes = GetData();
  return std::string(bytes.begin(), bytes.end());
}

bool DownloadHandler::ReceiveData(std::span<const std::uint8_t>, int) {
  return true;
}

void DownloadHandler::ReceiveContentLength(int) {}

bool DownloadHandler::Accept(const std::uint8_t* bytes, std::size_t count) {
  if (disposed_ || done_) return false;
  return Feed(bytes, count);
}

bool DownloadHandler::Feed(const std::uint8_t* bytes, std::size_t count) {
  return ReceiveData({bytes, count}, static_cast<int>(count));
}

void DownloadHandler::Announce(int64_t length) {
  ReceiveContentLength(static_cast<int>(std::min<int64_t>(length, INT_MAX)));
}

void DownloadHandler::Finish() {
  if (done_) return;
  done_ = true;
  CompleteContent();
}

// --- buffer

std::string DownloadHandlerBuffer::GetContent(const UnityWebRequest& request) {
  auto h = request.downloadHandler();
  return h ? h->text() : std::string();
}

void DownloadHandlerBuffer::Dispose() {
  DownloadHandler::Dispose();
  bytes_.clear();
  bytes_.shrink_to_fit();
}

std::string DownloadHandlerBuffer::GetText() const {
  return std::string(bytes_.begin(), bytes_.end());
}

bool DownloadHandlerBuffer::ReceiveData(std::span<const std::uint8_t> data, int dataLength) {
  if (static_cast<std::size_t>(dataLength) > max_bytes_ - bytes_.size()) {
    // What arrived is no body: it is dropped at once.
    exceeded_ = true;
    bytes_.clear();
    bytes_.shrink_to_fit();
    return false;
  }
  bytes_.insert(bytes_.end(), data.begin(), data.begin() + dataLength);
  return true;
}

void DownloadHandlerBuffer::ReceiveContentLength(int contentLength) {
  expected_ = contentLength;
  // The server's declared length is reserved up to a first piece only: it is a claim, not yet
  // bytes (a header of 2 GB would otherwise cost 2 GB before anything arrives). The buffer grows
  // geometrically past it.
  constexpr int kFirstReserveBytes = 1 << 20;
  if (contentLength > 0) {
    bytes_.reserve(std::min({static_cast<size_t>(contentLength),
                             static_cast<size_t>(kFirstReserveBytes), max_bytes_}));
  }
}

float DownloadHandlerBuffer::GetProgress() const {
  if (isDone()) return 1.0f;
  if (expected_ <= 0) return 0.0f;
  return static_cast<float>(bytes_.size()) / static_cast<float>(expected_);
}

// --- file

DownloadHandlerFile::DownloadHandlerFile(std::string path, bool append) : path_(std::move(path)) {
  // By the one walk: a download into the home never follows a link there.
  auto dir = std::filesystem::path(path_).parent_path();
  std::string error;
  if (!dir.empty()) engine::MakeFoldersWalked(dir.string(), &error);
  const int fd = engine::OpenForWriteWalked(path_, O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC), 0644, &error);
  file_ = fd < 0 ? nullptr : ::fdopen(fd, append ? "ab" : "wb");
  if (!file_) {
    if (fd >= 0) ::close(fd);
    throw std::runtime_error("Cannot create file: " + path_ + (error.empty() ? "" : " (" + error + ")"));
  }
}

DownloadHandlerFile::~DownloadHandlerFile() {
  Close();
}

void DownloadHandlerFile::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void DownloadHandlerFile::Dispose() {
  DownloadHandler::Dispose();
  Close();
}

bool DownloadHandlerFile::ReceiveData(std::span<const std::uint8_t> data, int dataLength) {
  if (!file_) return false;
  if (std::fwrite(data.data(), 1, static_cast<size_t>(dataLength), file_) !=
      static_cast<size_t>(dataLength))
    return false;  // disk full or the like: stop rather than keep a short file
  received_ += dataLength;
  return true;
}

void DownloadHandlerFile::ReceiveContentLength(int contentLength) {
  expected_ = contentLength;
}

void DownloadHandlerFile::CompleteContent() {
  // The last buffered bytes reach the disk only here: a failed flush is a failed download.
  if (file_ && std::fclose(file_) != 0) {
    file_ = nullptr;
    throw std::runtime_error("Cannot write file: " + path_);
  }
  file_ = nullptr;
}

void DownloadHandlerFile::Failed() {
  Close();
  if (remove_on_abort_) {
    std::error_code ec;
    engine::RemoveFileWalked(path_);
  }
}

float DownloadHandlerFile::GetProgress() const {
  if (isDone()) return 1.0f;
  if (expected_ <= 0) return 0.0f;
  return static_cast<float>(received_) / static_cast<float>(expected_);
}

// --- script

DownloadHandlerScript::DownloadHandlerScript(std::vector<std::uint8_t> preallocatedBuffer)
    : buffer_(std::move(preallocatedBuffer)), preallocated_(!buffer_.empty()) {}

bool DownloadHandlerScript::Feed(const std::uint8_t* bytes, std::size_t count) {
  // count <= blockSize(): the request splits longer runs.
  if (!preallocated_) buffer_.assign(count, 0);
  std::copy_n(bytes, count, buffer_.begin());
  return ReceiveData(std::span<const std::uint8_t>(buffer_), static_cast<int>(count));
}

}  // namespace engine
