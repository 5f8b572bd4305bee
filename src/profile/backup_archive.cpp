/*
 * Packs the player's text files into one compressed archive and puts them back from it. Packing
 * joins the files into name and text lines in Write and compresses them with DeflateRaw. Restoring
 * runs the other way: ReadArchive loads the bytes, Inflate and CheckFile turn them into checked
 * BackupFile records in memory, and Place writes these to the folder. No file in the folder is
 * touched until the whole archive has passed its checks. InflateFailed alone sends Read on to the
 * older form; any other BackupError ends the restore.
 */
#include "profile/backup_archive.h"

#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "device/file_utils.h"
#include "device/string_helpers.h"
#include "foundation/log.h"
#include "foundation/text/string_utils.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/folder_walk.h"
#include "profile/profile_names.h"
#include "profile/user_data.h"

namespace riposte {
namespace {

namespace profile_n = profile_names;

constexpr std::size_t kPiece = 2048;

// Raw DEFLATE (window bits -15) or gzip (31), the whole stream, at most kMaxInflated bytes.
std::string Inflate(std::span<const std::uint8_t> bytes, int window_bits) {
  z_stream z{};
  if (inflateInit2(&z, window_bits) != Z_OK) throw BackupArchive::InflateFailed("no inflater");
  z.next_in = const_cast<Bytef*>(bytes.data());
  z.avail_in = static_cast<uInt>(bytes.size());
  std::string out;
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    const std::size_t at = out.size();
    // The sum reduces to at > kMaxInflated, so a text of exactly 8388608 bytes still gets one more
    // round in which zlib can report the end. That round can overshoot by up to one piece, which
    // the test after the loop catches. A plain BackupError is thrown here, so Read does not retry
    // the bytes as the older form.
    if (at + kPiece > BackupArchive::kMaxInflated + kPiece) {
      inflateEnd(&z);
      throw BackupError("the archive inflates past its limit");
    }
    out.resize(at + kPiece);
    z.next_out = reinterpret_cast<Bytef*>(out.data() + at);
    z.avail_out = static_cast<uInt>(kPiece);
    status = inflate(&z, Z_NO_FLUSH);
    out.resize(at + kPiece - z.avail_out);
    if (status == Z_STREAM_END) break;
    // Input used up while the output still has room means the stream broke off before its end
    // mark. When both run out together the loop goes round again, and an inflate call without
    // progress returns Z_BUF_ERROR, which lands here too. Empty input fails the same way, so the
    // loop cannot spin.
    if (status != Z_OK || (z.avail_in == 0 && z.avail_out != 0)) {
      inflateEnd(&z);
      throw BackupArchive::InflateFailed("the archive does not inflate");
    }
  }
  inflateEnd(&z);
  if (out.size() > BackupArchive::kMaxInflated) throw BackupError("the archive inflates past its limit");
  return out;
}

std::vector<std::uint8_t> DeflateRaw(std::string_view text) {
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw BackupError("no deflater");
  }
  // deflateBound gives the worst case for this stream, so a single deflate call with Z_FINISH can
  // complete it and no loop is needed.
  std::vector<std::uint8_t> out(deflateBound(&z, static_cast<uLong>(text.size())));
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&z, Z_FINISH);
  out.resize(out.size() - z.avail_out);
  deflateEnd(&z);
  if (status != Z_STREAM_END) throw BackupError("the archive did not compress");
  return out;
}

bool IsUserText(std::string_view name) {
  return name == profile_n::kUserFile || name == profile_n::kBackupFile;
}

// The user texts go through the older-layout rewrite and must parse as user documents; every
// other known file is XML too.
void CheckFile(BackupFile& file) {
  if (!BackupArchive::IsKnownName(file.name)) {
    throw BackupError(fmt::format("the archive names an unknown file '{}'", file.name));
  }
  if (file.text.empty()) throw BackupError(fmt::format("the archive's {} is empty", file.name));
  // RepairText works on file.text itself, so the repaired text is what gets parsed below and later
  // written by Place.
  if (IsUserText(file.name)) UserData::RepairText(file.text);
  pugi::xml_document document;
  if (!document.load_buffer(file.text.data(), file.text.size())) {
    throw BackupError(fmt::format("the archive's {} does not parse", file.name));
  }
  if (IsUserText(file.name) &&
      std::string_view(document.document_element().name()) != profile_n::kRoot) {
    throw BackupError(fmt::format("the archive's {} is no user document", file.name));
  }
}

std::vector<std::uint8_t> ReadArchive(const std::string& archive) {
  std::error_code ec;
  // An error here, such as a missing file, is passed over: the read below then finds nothing and
  // reports it.
  const auto size = std::filesystem::file_size(archive, ec);
  // Packed text is smaller than its inflated bound; a larger file is none of ours.
  if (!ec && size > BackupArchive::kMaxInflated) throw BackupError(fmt::format("the archive at {} is too large", archive));
  auto bytes = FileUtils::ReadAllBytesIfExists(archive);
  if (!bytes) throw BackupError(fmt::format("no archive at {}", archive));
  return *bytes;
}

std::optional<std::string> ReadIfThere(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  return FileUtils::ReadAllText(path);
}

// Writes the checked files: all prepared first, the user file's old text set aside, then
// every rename; the restored user file must read back before the kept copy goes.
void Place(const std::vector<BackupFile>& files, const std::string& folder) {
  std::vector<engine::PreparedFileWrite> writes(files.size());
  std::string error;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!writes[i].Prepare(folder + files[i].name, files[i].text, &error)) {
      throw BackupError(fmt::format("the restore could not write {}: {}", files[i].name, error));
    }
  }
  const std::string user_path = folder + std::string(profile_n::kUserFile);
  const std::string kept_path = user_path + std::string(BackupArchive::kKeptSuffix);
  const bool replaces_user = std::any_of(files.begin(), files.end(), [](const BackupFile& f) {
    return f.name == profile_n::kUserFile;
  });
  std::optional<std::string> old_user;
  if (replaces_user) {
    old_user = ReadIfThere(user_path);
    // The kept copy must be on disk before the first rename; without it, a restored file that
    // turns out unreadable would leave no stored copy of the old text.
    if (old_user && !engine::WriteFileAtomic(kept_path, *old_user, &error)) {
      throw BackupError(fmt::format("the restore could not keep the old user file: {}", error));
    }
  }
  // The user file goes last: until its rename the old one stands, and the kept copy goes again.
  auto commit = [&](std::size_t i) {
    if (writes[i].Commit(&error)) return;
    if (old_user) engine::RemoveFileWalked(kept_path);
    throw BackupError(fmt::format("the restore could not place {}: {}", files[i].name, error));
  };
  // At most one entry can match, since ReadCurrent refuses a repeated name and ReadLegacy returns
  // a single file.
  std::optional<std::size_t> user_at;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (files[i].name == profile_n::kUserFile) {
      user_at = i;
    } else {
      commit(i);
    }
  }
  if (user_at) commit(*user_at);
  engine::SyncFolderOf(user_path);
  if (!replaces_user || !old_user) return;
  const auto restored = ReadIfThere(user_path);
  pugi::xml_document document;
  if (!restored || !document.load_buffer(restored->data(), restored->size())) {
    // old_user still holds the old text in memory, and it is written back. The throw then skips
    // the removal below, so the kept copy stays in the folder as well.
    engine::WriteFileAtomic(user_path, *old_user);
    throw BackupError("the restored user file did not read back; the old one is back");
  }
  engine::RemoveFileWalked(kept_path);
}

}  // namespace

// The comparison is exact and case-sensitive, so a name with a folder part matches none of the
// three. Place relies on that, because it appends the name to the folder as it stands.
bool BackupArchive::IsKnownName(std::string_view name) {
  return name == profile_n::kUserFile || name == profile_n::kBackupFile ||
         name == profile_n::kThirdFile;
}

std::vector<std::uint8_t> BackupArchive::Write(const std::vector<BackupFile>& files) {
  std::string text;
  std::size_t size = 0;
  for (const BackupFile& file : files) size += file.name.size() + file.text.size() + 2;
  text.reserve(size);
  for (const BackupFile& file : files) {
    for (std::string_view line : {std::string_view(file.name), std::string_view(file.text)}) {
      // The runs between line breaks at once; the breaks themselves are dropped.
      for (std::size_t at = 0; at < line.size();) {
        // A find without a hit gives npos, the largest value, so line.size() wins the min. For ab,
        // CR, LF, cd the stops are 2, then 3 with an empty run, then 6, and the result is abcd.
        const std::size_t stop = std::min({line.find('\n', at), line.find('\r', at), line.size()});
        text.append(line.substr(at, stop - at));
        at = stop + 1;
      }
      text += '\n';
    }
  }
  return DeflateRaw(text);
}

std::vector<BackupFile> BackupArchive::ReadCurrent(std::span<const std::uint8_t> bytes) {
  const std::string text = Inflate(bytes, -15);
  // A carriage return inside a line is dropped rather than taken as a break: it cannot shift
  // the pairs (the writer never leaves one).
  auto lines = StringHelpers::SplitLines(text);
  // Two lines make one file, so an odd count means a name without its text.
  if (lines.empty() || lines.size() % 2 != 0) throw BackupError("the archive holds no complete pairs");
  std::vector<BackupFile> files;
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    BackupFile file{std::move(lines[i]), std::move(lines[i + 1])};
    CheckFile(file);
    // Known names without repeats keep this list at three entries at most, so a plain search is
    // enough.
    for (const BackupFile& earlier : files) {
      if (earlier.name == file.name) throw BackupError(fmt::format("the archive holds {} twice", file.name));
    }
    files.push_back(std::move(file));
  }
  return files;
}

std::vector<BackupFile> BackupArchive::ReadLegacy(std::span<const std::uint8_t> bytes) {
  // The stored bytes begin in the middle of the gzip header. With the 8 bytes put back in front,
  // window bits 31 let zlib read the wrapper and check its trailing checksum.
  std::vector<std::uint8_t> stream(std::begin(kLegacyPrefix), std::end(kLegacyPrefix));
  stream.insert(stream.end(), bytes.begin(), bytes.end());
  const std::string text = Inflate(stream, 31);
  std::size_t end = text.find_first_of("\r\n");
  const std::string_view header = std::string_view(text).substr(0, end);
  if (header.empty()) throw BackupError("the older archive has no header");
  // The header only has to contain one of the two names, in any letter case. Whichever it is, the
  // text is returned under kUserFile.
  const std::string lower = StringUtils::ToLowerText(header);
  if (lower.find(StringUtils::ToLowerText(profile_n::kUserFile)) == std::string::npos &&
      lower.find(StringUtils::ToLowerText(profile_n::kBackupFile)) == std::string::npos) {
    throw BackupError(fmt::format("the older archive names no user file: {}", header));
  }
  // With CR LF at 8 and 9, end moves to 9 and the text starts at 10; otherwise the LF would stay
  // at the front of the text. Without any break the text is empty and CheckFile refuses it.
  if (end != std::string::npos && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
  BackupFile file{std::string(profile_n::kUserFile),
                  end == std::string::npos ? std::string() : text.substr(end + 1)};
  CheckFile(file);
  return {std::move(file)};
}

void BackupArchive::Pack(const std::vector<std::string>& paths, const std::string& archive) {
  if (paths.empty()) return;
  std::vector<BackupFile> files;
  for (const std::string& path : paths) {
    const auto text = ReadIfThere(path);
    if (!text || text->empty()) throw BackupError(fmt::format("nothing to back up at {}", path));
    // Only the bare file name is stored; the folder is given anew at the restore.
    std::string name = std::filesystem::path(path).filename().string();
    // What a restore would refuse is not packed.
    if (!IsKnownName(name)) throw BackupError(fmt::format("{} is no file of the backup", name));
    files.push_back({std::move(name), *text});
  }
  const auto bytes = Write(files);
  std::string error;
  if (!engine::WriteFileAtomic(archive, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                               &error)) {
    throw BackupError(fmt::format("the backup could not be written: {}", error));
  }
}

namespace {
std::vector<std::string> PlaceAndName(const std::vector<BackupFile>& files, const std::string& folder) {
  Place(files, folder);
  std::vector<std::string> names;
  for (const BackupFile& file : files) names.push_back(file.name);
  return names;
}
}  // namespace

// The raw form is tried first. Only bytes that fail to inflate go to ReadLegacy; an archive that
// inflates but fails a later check is refused with that error instead of being read a second way.
std::vector<BackupFile> BackupArchive::Read(std::span<const std::uint8_t> bytes) {
  try {
    return ReadCurrent(bytes);
  } catch (const InflateFailed& e) {
    Log::Warning(fmt::format("Backup: {}; reading it as an older archive", e.what()));
    return ReadLegacy(bytes);
  }
}

std::vector<std::string> BackupArchive::Restore(const std::string& archive, const std::string& folder) {
  // The vector from ReadArchive is a temporary seen through a span. It lives to the end of this
  // full expression, which is long enough because the files made from it own their texts.
  return PlaceAndName(Read(ReadArchive(archive)), folder);
}

std::vector<std::string> BackupArchive::Unpack(const std::string& archive, const std::string& folder) {
  return PlaceAndName(ReadCurrent(ReadArchive(archive)), folder);
}

std::vector<std::string> BackupArchive::UnpackLegacy(const std::string& archive, const std::string& folder) {
  return PlaceAndName(ReadLegacy(ReadArchive(archive)), folder);
}

}  // namespace riposte
