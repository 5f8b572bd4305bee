#include "data/bundle_downloads.h"

#include <cctype>
#include <memory>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "base/file_paths.h"
#include "data/bundle_index.h"
#include "data/internal/web_fetch.h"
#include "device/file_utils.h"
#include "foundation/crypto/salted_digest.h"
#include "foundation/log.h"
#include "generic/bundle_registry.h"
#include "net/download_task.h"

namespace riposte {
namespace {

constexpr char kRoot[] = "bundles";
constexpr char kEntry[] = "bundle";
constexpr char kPendingSuffix[] = ".pending";

bool IsDigest(std::string_view text) {
  if (text.size() != 32) return false;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

struct Run {
  std::vector<BundleDownloads::Listed> pending;
  std::string folderAddress;
  std::vector<std::string> lines;
  std::function<void(std::vector<std::string>)> done;
};

void Next(const std::shared_ptr<Run>& run);

void Finished(const std::shared_ptr<Run>& run, const BundleDownloads::Listed& bundle,
              const std::string& address, bool ok) {
  const std::string path = FilePaths::GetCacheFile3() + bundle.name;
  const std::string pending = path + kPendingSuffix;
  auto refuse = [&](const std::string& why) {
    FileUtils::TryDelete(pending);
    Log::Error(fmt::format("Bundle {}: {}", bundle.name, why));
    run->lines.push_back("bundle " + bundle.name + ": " + why);
  };
  if (!ok || !FileUtils::Exists(pending)) {
    refuse("not downloaded");
  } else if (FileUtils::GetLength(pending) != bundle.size) {
    refuse("not its listed size; not used");
  } else if (SaltedDigest::OfFile(pending, BundleRegistry::GetSalt()) != bundle.digest) {
    refuse("does not match its listed digest; not used");
  } else if (!FileUtils::TryMove(pending, path)) {
    refuse("could not be moved into place");
  } else {
    BundleIndex::Instance().Add(bundle.name, address, {}, bundle.size, true, path, 0, bundle.digest);
    run->lines.push_back("bundle " + bundle.name +
                         (BundleIndex::Instance().Contains(bundle.name) ? ": downloaded and registered"
                                                                        : ": downloaded, not registered"));
  }
  Next(run);
}

void Next(const std::shared_ptr<Run>& run) {
  while (!run->pending.empty()) {
    const BundleDownloads::Listed bundle = run->pending.front();
    run->pending.erase(run->pending.begin());
    const BundleIndexEntry* held = BundleIndex::Instance().Find(bundle.name);
    if (held && held->opened && Upper(held->hash) == bundle.digest) {
      run->lines.push_back("bundle " + bundle.name + ": kept");
      continue;
    }
    const std::string address = run->folderAddress + bundle.name;
    const std::string pending = FilePaths::GetCacheFile3() + bundle.name + kPendingSuffix;
    WebFetch::Download(address, pending, [run, bundle, address](bool ok) { Finished(run, bundle, address, ok); });
    return;
  }
  auto done = std::move(run->done);
  run->done = nullptr;
  if (done) done(std::move(run->lines));
}

}  // namespace

std::vector<BundleDownloads::Listed> BundleDownloads::ParseListing(std::string_view xml,
                                                                   std::string& error) {
  error.clear();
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
    if (out.size() == kMaxBundles) {
      error = fmt::format("the listing names more than {} bundles", kMaxBundles);
      return {};
    }
    Listed bundle;
    bundle.name = element.attribute("name").as_string();
    bundle.digest = Upper(element.attribute("digest").as_string());
    const pugi::xml_attribute size = element.attribute("size");
    bundle.size = size.as_llong(-1);
    // Names from the listing become file names in the downloads folder.
    if (!DownloadTask::IsPlainFileName(bundle.name)) {
      error = fmt::format("the bundle name '{}' is not a plain file name", bundle.name);
      return {};
    }
    if (!IsDigest(bundle.digest)) {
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

void BundleDownloads::Fetch(const std::string& listingAddress,
                            std::function<void(std::vector<std::string> lines)> done) {
  auto run = std::make_shared<Run>();
  run->done = std::move(done);
  run->folderAddress = listingAddress.substr(0, listingAddress.rfind('/') + 1);
  WebFetch::Get(listingAddress, kListingTimeoutMs,
                [run, listingAddress](std::vector<std::uint8_t> bytes, std::string error) {
                  if (error.empty() && bytes.size() > kMaxListingBytes) error = "the listing is too large";
                  std::string parseError;
                  if (error.empty()) {
                    run->pending = ParseListing(
                        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                        parseError);
                  }
                  if (!error.empty() || !parseError.empty()) {
                    const std::string why = error.empty() ? parseError : error;
                    Log::Error("Bundle listing " + listingAddress + ": " + why);
                    run->lines.push_back("bundle listing: " + why);
                  }
                  Next(run);
                });
}

}  // namespace riposte
