#pragma once
// The realtime kit's parameter object: typed entries by key, carried by every request, answer
// and push. Entry type codes are the kit's (int 4, text 8, byte array 10, object 18 ...).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::realtime {

// A byte array entry value.
class ByteArray {
 public:
  ByteArray() = default;
  explicit ByteArray(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  explicit ByteArray(std::span<const std::uint8_t> bytes) : bytes_(bytes.begin(), bytes.end()) {}

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::size_t size() const { return bytes_.size(); }
  friend bool operator==(const ByteArray&, const ByteArray&) = default;

 private:
  std::vector<std::uint8_t> bytes_;
};

class ParamObject;

enum class ParamType : std::uint8_t {
  Bool = 1,
  Int = 4,
  Long = 5,
  Text = 8,
  ByteArray = 10,
  Object = 18,
};

// Malformed bytes given to ParamObject::FromBinary.
class ParamFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ParamObject {
 public:
  static std::shared_ptr<ParamObject> New() { return std::make_shared<ParamObject>(); }

  // A put replaces an entry of the same key, whatever its type.
  void PutBool(std::string_view key, bool value);
  void PutInt(std::string_view key, std::int32_t value);
  void PutLong(std::string_view key, std::int64_t value);
  void PutText(std::string_view key, std::string value);
  void PutByteArray(std::string_view key, std::shared_ptr<const ByteArray> value);
  void PutObject(std::string_view key, std::shared_ptr<const ParamObject> value);

  bool Contains(std::string_view key) const;
  std::optional<ParamType> TypeOf(std::string_view key) const;
  std::size_t size() const { return entries_.size(); }

  // 0 / false when absent or of another type.
  bool GetBool(std::string_view key) const;
  std::int32_t GetInt(std::string_view key) const;
  std::int64_t GetLong(std::string_view key) const;
  // None when absent or of another type.
  std::optional<std::string> GetText(std::string_view key) const;
  std::shared_ptr<const ByteArray> GetByteArray(std::string_view key) const;
  std::shared_ptr<const ParamObject> GetObject(std::string_view key) const;

  // The kit's own binary form: entry count, then key, type code and value of each entry.
  std::vector<std::uint8_t> ToBinary() const;
  static std::shared_ptr<ParamObject> FromBinary(std::span<const std::uint8_t> bytes);

 private:
  using Value = std::variant<bool, std::int32_t, std::int64_t, std::string,
                             std::shared_ptr<const ByteArray>, std::shared_ptr<const ParamObject>>;
  template <class T>
  const T* Find(std::string_view key) const;
  void Write(std::vector<std::uint8_t>& out, int depth) const;
  static std::shared_ptr<ParamObject> Read(std::span<const std::uint8_t> bytes, std::size_t& pos,
                                           int depth);

  std::map<std::string, Value, std::less<>> entries_;
};

}  // namespace engine::realtime
