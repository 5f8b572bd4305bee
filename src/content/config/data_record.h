#pragma once
// The empty base of data records.

namespace riposte {

// The empty base of data records.
class DataRecord {
 public:
  DataRecord() = default;
  virtual ~DataRecord() = default;
};

}  // namespace riposte
