#pragma once
// The downloadable bundles a listing names (name, salted digest, size): each one the bundle index
// does not hold with that digest is downloaded into the downloads folder beside its place,
// checked against the listed digest and size, moved into place and added to the index, which
// registers it. A file that does not match is deleted and nothing of it is used; an index entry
// that no longer registers (damaged, or listed with a plain digest) is fetched again. Main
// thread; callbacks in later frames.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace riposte {

class BundleDownloads {
 public:
  struct Listed {
    std::string name;
    std::string digest;
    std::int64_t size = 0;
  };
  // A listing is small; a bundle is at most this large.
  static constexpr std::size_t kMaxListingBytes = std::size_t{1} << 20;
  static constexpr std::size_t kMaxBundles = 256;
  static constexpr std::int64_t kMaxBundleBytes = std::int64_t{256} << 20;
  static constexpr int kListingTimeoutMs = 10000;

  // The listing's entries; a fault gives none and `error` naming the value (a name that is not
  // a plain file name, a digest that is not 32 hexadecimal digits, a size out of range, too
  // many entries, not the listing's XML).
  static std::vector<Listed> ParseListing(std::string_view xml, std::string& error);

  // Fetches the listing at `listingAddress` (bundles by name below the same folder), then each
  // bundle it must. `done` is told one line per bundle (and one for a listing that fails), once.
  static void Fetch(const std::string& listingAddress,
                    std::function<void(std::vector<std::string> lines)> done);
};

}  // namespace riposte
