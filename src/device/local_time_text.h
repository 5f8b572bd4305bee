#pragma once
// Texts of the device's local time for log lines and file names.
#include <cstdint>
#include <string>

namespace riposte {

class LocalTimeText {
 public:
  // "2026-12-19 07:05:03.042"
  static std::string Stamp();
  // "20261219_070503"
  static std::string FileStamp();
  // The same forms of a given local time in ticks (100 ns since 0001-01-01).
  static std::string Stamp(int64_t local_ticks);
  static std::string FileStamp(int64_t local_ticks);
};

}  // namespace riposte
