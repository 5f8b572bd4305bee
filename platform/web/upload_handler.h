#pragma once
// Upload handlers: the body a web request sends.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class UploadHandler {
 public:
  UploadHandler(const UploadHandler&) = delete;
  UploadHandler& operator=(const UploadHandler&) = delete;
  virtual ~UploadHandler() = default;

  const std::vector<std::uint8_t>& data() const { return data_; }
  // Sent as Content-Type unless the request sets one itself; empty means
  // "application/octet-stream".
  const std::string& contentType() const { return content_type_; }
  void set_contentType(std::string type) { content_type_ = std::move(type); }
  virtual void Dispose() { data_.clear(); }

 protected:
  explicit UploadHandler(std::vector<std::uint8_t> data) : data_(std::move(data)) {}

 private:
  std::vector<std::uint8_t> data_;
  std::string content_type_;
};

// Sends a fixed byte array.
class UploadHandlerRaw final : public UploadHandler {
 public:
  explicit UploadHandlerRaw(std::vector<std::uint8_t> data) : UploadHandler(std::move(data)) {}
};

}  // namespace engine
