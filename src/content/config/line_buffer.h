#pragma once
// UTF-8 text lines in memory.
#include <cstdint>
#include <string_view>
#include <vector>

namespace riposte {

// UTF-8 text lines in memory.
class LineBuffer {
 public:
  // Drops every line end of the text, then appends it with one line end.
  void WriteLine(std::string_view text);
  std::vector<uint8_t> ReadAll() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace riposte
