// The binary form's files: saved through the one atomic write, read whole.
#include <fstream>
#include <stdexcept>
#include <string>

#include "foundation/json/json_node.h"
#include "platform/engine/atomic_file.h"

namespace riposte {

void JsonNode::SaveBinaryFile(const std::string& path) const {
  std::string bytes;
  WriteBinary(bytes);
  std::string error;
  if (!engine::WriteFileAtomic(path, bytes, &error)) {
    throw std::runtime_error("JSON binary: cannot save " + path + ": " + error);
  }
}

JsonNode::Ptr JsonNode::LoadBinaryFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("JSON binary: cannot open " + path);
  return LoadBinary(in);
}

}  // namespace riposte
