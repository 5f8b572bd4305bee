// The file forms of the LZMA helper, apart from the codec so the codec builds alone (its fuzz
// target): whole files through FileUtils, so the written file is replaced atomically.
#include "device/lzma_helper.h"

#include "device/file_utils.h"

namespace riposte {

void LzmaHelper::CompressFile(const std::string& compressed_path, const std::string& plain_path) {
  std::vector<uint8_t> plain = FileUtils::ReadAllBytes(plain_path);
  FileUtils::WriteAllBytes(compressed_path, Compress(plain));
}

void LzmaHelper::DecompressFile(const std::string& compressed_path, const std::string& plain_path) {
  std::vector<uint8_t> stored = FileUtils::ReadAllBytes(compressed_path);
  FileUtils::WriteAllBytes(plain_path, Decompress(stored));
}

}  // namespace riposte
