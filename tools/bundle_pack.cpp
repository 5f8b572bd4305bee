// Packs a bundle source folder (a bundle.json and the files it names) into a bundle file.
//   riposte_bundle_pack <source folder> <bundle file>
//     a built-in bundle (assets/bundles/); prints the file's hash, the text assets/bundles/
//     manifest.json carries for it.
//   riposte_bundle_pack --download <secrets file> <source folder> <bundle file>
//     a downloadable bundle (assets/downloads/) with its manifest: a text asset named as the
//     bundle file, lower case, listing each file asset's digest, enciphered with the manifest
//     key of the secrets file; prints the file's salted digest, the text its listing carries.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/system/bundle_checks.h"
#include "foundation/crypto/salted_digest.h"
#include "foundation/secrets_file.h"
#include "generic/bundles/bundle_registry.h"
#include "platform/engine/asset_bundle.h"

namespace {

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  const bool download = argc == 5 && std::string(argv[1]) == "--download";
  if (argc != 3 && !download) {
    std::fprintf(stderr,
                 "usage: %s <source folder> <bundle file>\n"
                 "       %s --download <secrets file> <source folder> <bundle file>\n",
                 argv[0], argv[0]);
    return 2;
  }
  try {
    if (!download) {
      const auto bytes = engine::AssetBundleBuilder::FromFolder(argv[1]).Build();
      WriteBytes(argv[2], bytes);
      std::printf("%s\n", engine::Hash128::Compute(bytes).ToString().c_str());
      return 0;
    }
    std::string error;
    if (!riposte::SecretsFile::Load(argv[2], error)) throw std::runtime_error(error);
    const std::string file = argv[4];
    const auto bytes = riposte::ContentBundleChecks::PackFolder(
        argv[3], std::filesystem::path(file).filename().string());
    WriteBytes(file, bytes);
    std::printf("%s\n",
                riposte::SaltedDigest::OfBytes(bytes, riposte::BundleRegistry::GetSalt()).c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
