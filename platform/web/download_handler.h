#pragma once
// Download handlers: where the body of a web request goes. The request calls them on the main
// thread only, while it delivers what the transport received.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace engine {

class UnityWebRequest;

class DownloadHandler {
 public:
  DownloadHandler() = default;
  DownloadHandler(const DownloadHandler&) = delete;
  DownloadHandler& operator=(const DownloadHandler&) = delete;
  virtual ~DownloadHandler();

  // True once the content is complete (after CompleteContent).
  bool isDone() const { return done_; }
  std::vector<std::uint8_t> data() const { return GetData(); }
  // The body as UTF-8 text.
  std::string text() const { return GetText(); }
  // Releases what the handler holds; later data is refused.
  virtual void Dispose() { disposed_ = true; }

 protected:
  virtual std::vector<std::uint8_t> GetData() const { return {}; }
  virtual std::string GetText() const;
  // One block of the body: the first `dataLength` bytes of `data`. False stops the transfer.
  virtual bool ReceiveData(std::span<const std::uint8_t> data, int dataLength);
  // The length the response announced (called only when it announced one).
  virtual void ReceiveContentLength(int contentLength);
  // The whole body has arrived.
  virtual void CompleteContent() {}
  // What the request reports as its download progress while it runs.
  virtual float GetProgress() const { return 0.0f; }

  bool disposed() const { return disposed_; }

 private:
  friend class UnityWebRequest;
  // The request's entry points. The request hands at most blockSize() bytes per Accept.
  bool Accept(const std::uint8_t* bytes, std::size_t count);
  virtual bool Feed(const std::uint8_t* bytes, std::size_t count);
  virtual std::size_t blockSize() const { return SIZE_MAX; }
  void Announce(int64_t length);
  void Finish();
  // The transfer failed or was aborted before the content was complete.
  virtual void Failed() {}
  // Handlers whose progress is the script's own answer.
  virtual bool scripted() const { return false; }

  bool done_ = false;
  bool disposed_ = false;
};

// Keeps the body in memory. With a limit, a body longer than it stops the transfer (the request
// fails as aborted) and the handler says it was exceeded.
class DownloadHandlerBuffer final : public DownloadHandler {
 public:
  DownloadHandlerBuffer() = default;
  // SIZE_MAX until set: no limit.
  void set_maxBytes(std::size_t bytes) { max_bytes_ = bytes; }
  std::size_t maxBytes() const { return max_bytes_; }
  bool exceeded() const { return exceeded_; }
  // Shorthand for a finished request's body text.
  static std::string GetContent(const UnityWebRequest& request);
  void Dispose() override;

 protected:
  std::vector<std::uint8_t> GetData() const override { return bytes_; }
  std::string GetText() const override;
  bool ReceiveData(std::span<const std::uint8_t> data, int dataLength) override;
  void ReceiveContentLength(int contentLength) override;
  float GetProgress() const override;

 private:
  std::vector<std::uint8_t> bytes_;
  int64_t expected_ = -1;
  std::size_t max_bytes_ = SIZE_MAX;
  bool exceeded_ = false;
};

// Writes the body to a file, created or truncated when the handler is made.
class DownloadHandlerFile final : public DownloadHandler {
 public:
  // Throws std::runtime_error when the file cannot be created.
  explicit DownloadHandlerFile(std::string path, bool append = false);
  ~DownloadHandlerFile() override;
  bool removeFileOnAbort() const { return remove_on_abort_; }
  void set_removeFileOnAbort(bool v) { remove_on_abort_ = v; }
  void Dispose() override;

 protected:
  // The file's content is not held in memory; ask the file.
  std::vector<std::uint8_t> GetData() const override { return {}; }
  std::string GetText() const override { return {}; }
  bool ReceiveData(std::span<const std::uint8_t> data, int dataLength) override;
  void ReceiveContentLength(int contentLength) override;
  void CompleteContent() override;
  float GetProgress() const override;

 private:
  void Failed() override;
  void Close();
  std::string path_;
  std::FILE* file_ = nullptr;
  bool remove_on_abort_ = false;
  int64_t expected_ = -1;
  int64_t received_ = 0;
};

// Hands every block to script code. With a preallocated buffer, each block is copied to the
// start of that buffer (at most its size at a time) and ReceiveData gets the buffer itself.
class DownloadHandlerScript : public DownloadHandler {
 public:
  DownloadHandlerScript() = default;
  explicit DownloadHandlerScript(std::vector<std::uint8_t> preallocatedBuffer);

 protected:
  // Blocks for handlers made without a preallocated buffer are at most this long.
  static constexpr std::size_t kDefaultBlock = 8192;
  const std::vector<std::uint8_t>& buffer() const { return buffer_; }

 private:
  bool Feed(const std::uint8_t* bytes, std::size_t count) override;
  std::size_t blockSize() const override { return preallocated_ ? buffer_.size() : kDefaultBlock; }
  bool scripted() const override { return true; }
  std::vector<std::uint8_t> buffer_;
  bool preallocated_ = false;
};

}  // namespace engine
