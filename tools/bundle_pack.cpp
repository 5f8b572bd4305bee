// Packs a bundle source folder (a bundle.json and the files it names) into a bundle file and
// prints the file's hash, the text the bundle manifest carries for it.
//   riposte_bundle_pack <source folder> <bundle file>
#include <cstdio>
#include <exception>
#include <fstream>

#include "platform/engine/asset_bundle.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <source folder> <bundle file>\n", argv[0]);
    return 2;
  }
  try {
    const auto bytes = engine::AssetBundleBuilder::FromFolder(argv[1]).Build();
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
    std::printf("%s\n", engine::Hash128::Compute(bytes).ToString().c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
