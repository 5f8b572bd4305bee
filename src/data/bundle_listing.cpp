// The reading of a bundle listing, apart from the downloads so that its fuzz target builds it
// alone.
#include <cctype>
#include <string>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "data/bundle_downloads.h"

namespace riposte {
namespace {

constexpr char kRoot[] = "bundles";
constexpr char kEntry[] = "bundle";

// The length is tested first, so a digest that is cut short, padded or empty fails before a
// character is looked at.
bool IsDigest(std::string_view text) {
  if (text.size() != 32) return false;
  for (char c : text) {
    // The cast matters: isxdigit is undefined for a negative char, which a byte above 127 can be.
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Brings digests to one letter case, so "ab12" and "AB12" in a listing give the same stored text.
std::string BundleListingUpper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The download task's rule: the name stays in the downloads folder.
bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace

// All or nothing: one bad element discards the bundles read before it and fills error. An empty
// result with an empty error is a valid listing that names no bundle.
std::vector<BundleDownloads::Listed> BundleDownloads::ParseListing(std::string_view xml,
                                                                   std::string& error) {
  error.clear();
  // Checked before parsing, so an oversized text costs no parse.
  if (xml.size() > kMaxListingBytes) {
    error = fmt::format("the listing holds {} bytes, more than {}", xml.size(), kMaxListingBytes);
    return {};
  }
  pugi::xml_document document;
  if (!document.load_buffer(xml.data(), xml.size())) {
    error = "the listing is not XML";
    return {};
  }
  const pugi::xml_node root = document.child(kRoot);
  if (!root) {
    error = "the listing has no bundles element";
    return {};
  }
  std::vector<Listed> out;
  for (pugi::xml_node element : root.children(kEntry)) {
    // Tested before the append: a listing of exactly kMaxBundles passes, and one more element
    // refuses it whole.
    if (out.size() == kMaxBundles) {
      error = fmt::format("the listing names more than {} bundles", kMaxBundles);
      return {};
    }
    Listed bundle;
    bundle.name = element.attribute("name").as_string();
    bundle.digest = BundleListingUpper(element.attribute("digest").as_string());
    const pugi::xml_attribute size = element.attribute("size");
    // A missing size reads as -1 and a text without digits as 0; the range check below refuses
    // both.
    bundle.size = size.as_llong(-1);
    // Names from the listing become file names in the downloads folder.
    if (!IsPlainFileName(bundle.name)) {
      error = fmt::format("the bundle name '{}' is not a plain file name", bundle.name);
      return {};
    }
    if (!IsDigest(bundle.digest)) {
      // Quotes the attribute as the listing wrote it, not the uppercased copy.
      error = fmt::format("bundle {}: the digest '{}' is not 32 hexadecimal digits", bundle.name,
                          element.attribute("digest").as_string());
      return {};
    }
    if (bundle.size <= 0 || bundle.size > kMaxBundleBytes) {
      error = fmt::format("bundle {}: the size '{}' is not between 1 and {}", bundle.name,
                          size.as_string(), kMaxBundleBytes);
      return {};
    }
    out.push_back(std::move(bundle));
  }
  return out;
}

}  // namespace riposte
