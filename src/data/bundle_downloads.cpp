/*
 * Works through a listing of bundles one at a time and reports a line of text for each. Fetch
 * reads the listing into a shared Run, Next skips bundles already held and starts one download,
 * and Finished checks the result, registers it and calls Next again. When nothing is pending, Next
 * hands the collected lines to the caller. A bundle that fails adds its line and the run goes on.
 */
#include "data/bundle_downloads.h"

#include <cctype>
#include <memory>

#include <fmt/format.h>

#include "base/file_paths.h"
#include "data/bundle_index.h"
#include "data/internal/web_fetch.h"
#include "device/file_utils.h"
#include "foundation/crypto/salted_digest.h"
#include "foundation/log.h"
#include "generic/bundles/bundle_registry.h"

namespace riposte {
namespace {

// Downloads are written under this suffix, so the final path receives a file only after its size
// and digest have matched.
constexpr char kPendingSuffix[] = ".pending";

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// State of one Fetch. The callbacks hold it by shared_ptr, which keeps it alive between downloads.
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
  // The cheap tests come first: the digest, which needs the file's content, is worked out only
  // when the size already fits.
  if (!ok || !FileUtils::Exists(pending)) {
    refuse("not downloaded");
  } else if (FileUtils::GetLength(pending) != bundle.size) {
    refuse("not its listed size; not used");
  } else if (SaltedDigest::OfFile(pending, BundleRegistry::GetSalt()) != bundle.digest) {
    refuse("does not match its listed digest; not used");
  } else if (!FileUtils::TryMove(pending, path)) {
    refuse("could not be moved into place");
  } else {
    // The outcome is read back with Contains, because Add takes the entry out again when the
    // bundle does not open.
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
    // A matching digest is not enough: an entry that is not open is downloaded again.
    if (held && held->opened && Upper(held->hash) == bundle.digest) {
      run->lines.push_back("bundle " + bundle.name + ": kept");
      continue;
    }
    const std::string address = run->folderAddress + bundle.name;
    const std::string pending = FilePaths::GetCacheFile3() + bundle.name + kPendingSuffix;
    WebFetch::Download(address, pending, [run, bundle, address](bool ok) { Finished(run, bundle, address, ok); });
    // Leaves with one download under way; Finished resumes the loop.
    return;
  }
  // Moved out and cleared before the call, so the caller is told once at most.
  auto done = std::move(run->done);
  run->done = nullptr;
  if (done) done(std::move(run->lines));
}

}  // namespace

void BundleDownloads::Fetch(const std::string& listingAddress,
                            std::function<void(std::vector<std::string> lines)> done) {
  auto run = std::make_shared<Run>();
  run->done = std::move(done);
  // Keeps everything up to the last slash: a/b/list.xml gives a/b/. Without a slash, npos + 1
  // wraps to 0 and the folder is empty.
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
                  // Also runs after a failed listing: with nothing pending it goes straight to
                  // `done` with the error line.
                  Next(run);
                });
}

}  // namespace riposte
