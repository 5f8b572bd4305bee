// Fuzz entry of the bundle index reader: any index document is read, its bundles opened where
// allowed and the rest pruned, without a crash or a write outside the cache folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include <pugixml.hpp>

#include "base/file_paths.h"
#include "data/bundle_index.h"

namespace riposte::testing {

int FuzzBundleIndex(const std::uint8_t* data, std::size_t size) {
  if (size > static_cast<std::size_t>(BundleIndex::kMaxFileBytes)) return 0;
  if (!FilePaths::IsInitialized()) {
    const std::string root =
        (std::filesystem::temp_directory_path() / "riposte_fuzz_bundle_index").string();
    FilePaths::InitForTests(root, root);
  }
  auto document = std::make_unique<pugi::xml_document>();
  if (!document->load_buffer(data, size)) return 0;
  BundleIndex index;
  index.Adopt(std::move(document));
  index.Add("fuzz", "v", "b", -1, false, "x", 0);
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_BUNDLE_INDEX
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return riposte::testing::FuzzBundleIndex(data, size);
}
#endif
