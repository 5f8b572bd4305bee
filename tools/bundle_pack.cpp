// Packs a bundle source folder (a bundle.json and the files it names) into a bundle file with
// its manifest: a text asset named as the bundle file, lower case, listing each text asset's digest,
// enciphered with the manifest key of the secrets file. Prints the bundle file's salted digest,
// the text its listing carries.
//   riposte_bundle_pack <secrets file> <source folder> <bundle file>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "core/system/bundle_checks.h"
#include "foundation/crypto/salted_digest.h"
#include "foundation/secrets_file.h"
#include "generic/bundle_registry.h"
#include "platform/engine/asset_bundle.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <secrets file> <source folder> <bundle file>\n", argv[0]);
    return 2;
  }
  try {
    std::string error;
    if (!riposte::SecretsFile::Load(argv[1], error)) throw std::runtime_error(error);
    const auto bytes = riposte::ContentBundleChecks::PackFolder(
        argv[2], std::filesystem::path(argv[3]).filename().string());
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[3]);
    std::printf("%s\n",
                riposte::SaltedDigest::OfBytes(bytes, riposte::BundleRegistry::GetSalt()).c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
