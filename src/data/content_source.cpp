/*
 * Reads and writes zip archives held in memory, and hands their entries out as text, or a folder's
 * files in their place. Opening an archive walks its central directory once, checks each entry's
 * offsets against the bytes and builds the name index; a later read looks the name up and goes
 * straight to the data, then checks size and checksum. Writing lays local headers and data down
 * first and the central directory after them, within the limits the reader accepts. Structural
 * damage surfaces as a thrown ZipError, from the constructor or from the read.
 */
#include "data/content_source.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "device/file_utils.h"
#include "platform/engine/unicode.h"

namespace riposte {

namespace {

constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr std::size_t kLocalHeader = 30;
constexpr std::size_t kCentralHeader = 46;
constexpr std::size_t kEndRecord = 22;
// The comment length is a 16-bit field, so this bounds how far back the end record can lie.
constexpr std::size_t kMaxComment = 0xFFFF;
constexpr uint16_t kEncryptedFlag = 1;
constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;
constexpr std::size_t kMaxDeflateRatio = 1032;

// Little-endian and without a bounds check: the caller must know that two bytes (four for U32)
// exist at the offset. The bytes 50 4B 03 04 read through U32 as 0x04034b50.
uint32_t U16(std::span<const uint8_t> b, std::size_t at) {
  return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8);
}
uint32_t U32(std::span<const uint8_t> b, std::size_t at) {
  return U16(b, at) | (U16(b, at + 2) << 16);
}

ZipError NotAZip(std::string_view why) { return ZipError(fmt::format("not a zip archive: {}", why)); }

}  // namespace

struct ZipArchive::Impl {
  struct Entry {
    std::size_t data = 0;  // offset of the stored bytes
    std::size_t compressed = 0;
    std::size_t size = 0;
    uint32_t crc = 0;
    uint16_t method = 0;
    uint16_t flags = 0;
  };
  // Stays empty when the archive was built over a caller's span.
  std::vector<uint8_t> owned;
  // What all reading goes through: a view of `owned` or of the caller's memory. A copied Impl
  // would still point into the first one's buffer.
  std::span<const uint8_t> bytes;
  std::vector<Entry> entries;
  // Name to entry; a later duplicate name replaces an earlier one.
  std::map<std::string, std::size_t, std::less<>> index;
  // In directory order and parallel to `entries`. A duplicate name stays listed twice here, while
  // the index leads to the later entry only.
  std::vector<std::string> names;

  void Open();
  template <class Out>
  Out Read(std::string_view name, std::size_t max_bytes) const;
};

// The end record is searched from the back (it may carry a comment); every bound is checked
// against the bytes before anything is read through it.
void ZipArchive::Impl::Open() {
  const std::span<const uint8_t> b = bytes;
  if (b.size() < kEndRecord) throw NotAZip("too short");
  std::size_t end = b.size() - kEndRecord;
  // With 100,000 bytes the search runs from 99,978 down to 34,443; with 100 bytes, from 78 down to
  // 0.
  const std::size_t lowest = end > kMaxComment ? end - kMaxComment : 0;
  while (true) {
    // The signature may also turn up inside data or a comment, so the record counts only if its
    // comment ends exactly at the last byte.
    if (U32(b, end) == kEndSignature && end + kEndRecord + U16(b, end + 20) == b.size()) break;
    if (end == lowest) throw NotAZip("no end of central directory");
    --end;
  }
  const uint32_t disk = U16(b, end + 4), directoryDisk = U16(b, end + 6);
  const uint32_t onDisk = U16(b, end + 8), count = U16(b, end + 10);
  const std::size_t directorySize = U32(b, end + 12), directory = U32(b, end + 16);
  if (disk != 0 || directoryDisk != 0 || onDisk != count) throw NotAZip("split archives are not read");
  // All-ones fields are zip64's sign that the real value is stored elsewhere, so they cannot be
  // used as numbers.
  if (count == 0xFFFF || directorySize == 0xFFFFFFFF || directory == 0xFFFFFFFF) {
    throw NotAZip("zip64 archives are not read");
  }
  // The first test keeps the subtraction in the second from wrapping; the order matters.
  if (directory > end || directorySize > end - directory) throw NotAZip("central directory out of range");
  // Keeps a false count from driving the reserves below: a directory of 92 bytes admits two
  // entries at most.
  if (count > directorySize / kCentralHeader) throw NotAZip("entry count out of range");
  entries.reserve(count);
  names.reserve(count);
  std::size_t at = directory;
  const std::size_t directoryEnd = directory + directorySize;
  for (uint32_t i = 0; i < count; ++i) {
    // `at` cannot pass directoryEnd, because each record's full length is checked before it is
    // stepped over; the subtraction therefore does not wrap.
    if (directoryEnd - at < kCentralHeader || U32(b, at) != kCentralSignature) {
      throw NotAZip("central directory damaged");
    }
    const std::size_t nameLength = U16(b, at + 28);
    const std::size_t record = kCentralHeader + nameLength + U16(b, at + 30) + U16(b, at + 32);
    if (directoryEnd - at < record) throw NotAZip("central directory damaged");
    Entry entry;
    entry.flags = static_cast<uint16_t>(U16(b, at + 8));
    entry.method = static_cast<uint16_t>(U16(b, at + 10));
    entry.crc = U32(b, at + 16);
    // The sizes come from the central directory, since a local header may hold zeros when its
    // sizes follow the data.
    entry.compressed = U32(b, at + 20);
    entry.size = U32(b, at + 24);
    const std::size_t local = U32(b, at + 42);
    if (entry.compressed == 0xFFFFFFFF || entry.size == 0xFFFFFFFF || local == 0xFFFFFFFF) {
      throw NotAZip("zip64 archives are not read");
    }
    // The local header is checked here, once: its signature first, then its lengths.
    if (local > directory || directory - local < kLocalHeader || U32(b, local) != kLocalSignature) {
      throw NotAZip("local header damaged");
    }
    // The name and extra lengths are read again from the local header, as its extra field may
    // differ from the directory's. A header at 0 with an 8-byte name and no extra field puts the
    // data at 38.
    entry.data = local + kLocalHeader + U16(b, local + 26) + U16(b, local + 28);
    if (entry.data > directory || entry.compressed > directory - entry.data) {
      throw NotAZip("entry data out of range");
    }
    std::string name(reinterpret_cast<const char*>(b.data() + at + kCentralHeader), nameLength);
    at += record;
    // Such an entry cannot be looked up by name, but its bounds were still checked. `at` has
    // already moved on, so the walk continues with the next record.
    if (name.empty() || name.find('\0') != std::string::npos) continue;
    // Must come before the push: the current size is the position the entry is about to take.
    index[name] = entries.size();
    entries.push_back(entry);
    names.push_back(std::move(name));
  }
}

// Each call decodes afresh and keeps nothing, so reads leave the archive unchanged. The checks run
// from cheap to costly, with the checksum last.
template <class Out>
Out ZipArchive::Impl::Read(std::string_view name, std::size_t max_bytes) const {
  auto it = index.find(name);
  if (it == index.end()) throw ZipError(fmt::format("zip archive: no entry '{}'", name));
  const Entry& entry = entries[it->second];
  auto unreadable = [&] { return ZipError(fmt::format("zip archive: entry '{}' unreadable", name)); };
  auto damaged = [&] { return ZipError(fmt::format("zip archive: entry '{}' damaged", name)); };
  if ((entry.flags & kEncryptedFlag) || (entry.method != kStored && entry.method != kDeflated)) {
    throw unreadable();
  }
  // The declared size is checked before anything is allocated; the inflation fills exactly
  // that many bytes, so a declaration that lies is damage, never a larger buffer.
  if (entry.size > max_bytes) {
    throw ZipError(fmt::format("zip archive: entry '{}' larger than {} bytes", name, max_bytes));
  }
  // Deflate cannot grow a byte into more than about a thousand: a larger claim is damage, refused
  // before its buffer is made.
  if (entry.method == kDeflated && entry.size / kMaxDeflateRatio > entry.compressed) {
    // The division rounds down: 2 compressed bytes may claim up to 3,095 bytes, and 3,096 is
    // refused.
    throw ZipError(fmt::format("zip archive: entry '{}' declares more than its bytes inflate to", name));
  }
  const uint8_t* in = bytes.data() + entry.data;
  // The fill value is spelled out because std::string has no constructor from a size alone.
  Out out(entry.size, typename Out::value_type{});
  if (entry.method == kStored) {
    // The bounds were checked for the compressed size, so copying a larger declared size could run
    // past the entry.
    if (entry.compressed != entry.size) throw damaged();
    if (entry.size) std::memcpy(out.data(), in, entry.size);
  } else {
    z_stream z{};
    // Negative window bits mean raw deflate, without zlib's header and trailer, as zip stores it.
    // Nothing may throw or return from here to inflateEnd, or the stream's state would leak.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) throw unreadable();
    z.next_in = const_cast<Bytef*>(in);
    z.avail_in = static_cast<uInt>(entry.compressed);
    uint8_t none = 0;  // zlib refuses a null output even for an empty entry
    z.next_out = out.empty() ? &none : reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    int rc = inflate(&z, Z_FINISH);
    if (rc == Z_BUF_ERROR && z.avail_out == 0) {
      // Full at the declared size: the stream must end here, with no byte more.
      uint8_t probe = 0;
      // The end mark may still be unread when the output is full; one spare byte lets inflate go
      // on to it. If that byte gets filled, the entry holds more than it declared.
      z.next_out = &probe;
      z.avail_out = 1;
      rc = inflate(&z, Z_FINISH);
      if (rc == Z_STREAM_END && z.avail_out == 0) rc = Z_DATA_ERROR;
    }
    // The total also catches a stream that ends early: 10 bytes declared and 7 inflated is damage,
    // although zlib reports a proper end.
    const bool whole = rc == Z_STREAM_END && z.total_out == entry.size;
    inflateEnd(&z);
    if (!whole) throw damaged();
  }
  const uLong crc = crc32_z(0, reinterpret_cast<const Bytef*>(out.data()), out.size());
  if (static_cast<uint32_t>(crc) != entry.crc) throw damaged();
  return out;
}

ZipArchive::ZipArchive(std::vector<uint8_t> bytes) : impl_(std::make_unique<Impl>()) {
  // The order matters: the view is taken once the bytes are in place, and Open reads through the
  // view.
  impl_->owned = std::move(bytes);
  impl_->bytes = impl_->owned;
  impl_->Open();
}

// Borrows the bytes: they must outlive the archive and stay unchanged, because the offsets are
// checked only here.
ZipArchive::ZipArchive(std::span<const uint8_t> bytes) : impl_(std::make_unique<Impl>()) {
  impl_->bytes = bytes;
  impl_->Open();
}

// Defined here because the unique_ptr can delete Impl only where the type is complete.
ZipArchive::~ZipArchive() = default;

std::vector<std::string> ZipArchive::Names() const {
  return impl_->names;
}

bool ZipArchive::Has(std::string_view name) const {
  return impl_->index.find(name) != impl_->index.end();
}

std::vector<uint8_t> ZipArchive::Read(std::string_view name, std::size_t max_bytes) const {
  return impl_->Read<std::vector<uint8_t>>(name, max_bytes);
}

std::string ZipArchive::ReadString(std::string_view name, std::size_t max_bytes) const {
  return impl_->Read<std::string>(name, max_bytes);
}

namespace {

// Keeps the low 16 bits and drops the rest silently, so callers check the range first.
void Put16(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}
void Put32(uint8_t* at, uint32_t value) {
  Put16(at, value & 0xFFFF);
  Put16(at + 2, value >> 16);
}

// What the writer puts in both headers of an entry.
struct WrittenEntry {
  // A view of the caller's name, used again when the directory is written.
  std::string_view name;
  std::size_t local = 0;
  std::size_t compressed = 0;
  std::size_t size = 0;
  uint32_t crc = 0;
  uint16_t method = kStored;
};

constexpr uint16_t kVersionNeeded = 20;
constexpr uint16_t kUtf8NamesFlag = 0x0800;
// 1980-01-01 00:00 in the DOS form: the archive's bytes depend on its entries alone.
constexpr uint16_t kDosTime = 0;
// Years since 1980, month and day packed into one field: 0 + 32 + 1 = 33.
constexpr uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;
constexpr int kDeflateLevel = 6;
// One below the zip64 marker, which Open refuses.
constexpr std::size_t kMaxField32 = 0xFFFFFFFEu;

// The fields the local header and the central directory entry share, from the version needed on.
void PutCommon(uint8_t* at, const WrittenEntry& entry) {
  // The block is 26 bytes long. It starts at 4 in the local header and fills it to its 30 bytes;
  // in the directory entry it starts at 6, after one more version field.
  Put16(at, kVersionNeeded);
  Put16(at + 2, kUtf8NamesFlag);
  Put16(at + 4, entry.method);
  Put16(at + 6, kDosTime);
  Put16(at + 8, kDosDate);
  Put32(at + 10, entry.crc);
  Put32(at + 14, static_cast<uint32_t>(entry.compressed));
  Put32(at + 18, static_cast<uint32_t>(entry.size));
  Put16(at + 22, static_cast<uint32_t>(entry.name.size()));
  Put16(at + 24, 0);
}

// Deflates `bytes` raw into `out` (room for deflateBound's bytes); the compressed size, or
// nothing when deflate would not shrink them.
std::optional<std::size_t> DeflateInto(std::span<const uint8_t> bytes, uint8_t* out, std::size_t room) {
  z_stream z{};
  if (deflateInit2(&z, kDeflateLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw ZipError("zip archive: cannot start deflate");
  }
  uint8_t none = 0;  // zlib refuses a null input even for an empty entry
  z.next_in = bytes.empty() ? &none : const_cast<Bytef*>(bytes.data());
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = out;
  z.avail_out = static_cast<uInt>(std::min<std::size_t>(room, std::numeric_limits<uInt>::max()));
  const int rc = deflate(&z, Z_FINISH);
  const std::size_t written = z.total_out;
  deflateEnd(&z);
  if (rc != Z_STREAM_END) throw ZipError("zip archive: deflate did not finish");
  // Equal length counts as no gain. Empty input deflates to 2 bytes, so an empty entry is stored.
  if (written >= bytes.size()) return std::nullopt;
  return written;
}

}  // namespace

// One pass over each entry's bytes (its checksum, then deflate straight into the archive's
// bytes), stored when deflate does not shrink them; no zip64, so each size and offset stays
// below 4 GiB and there are at most 65,535 entries.
std::vector<uint8_t> ZipArchive::Write(std::span<const ZipEntryView> entries) {
  // Allows 65,534 entries at most, as a count of 0xFFFF would read back as zip64.
  if (entries.size() >= 0xFFFF) throw ZipError("zip archive: too many entries");
  std::size_t room = kEndRecord;
  for (const ZipEntryView& entry : entries) {
    if (entry.name.size() > 0xFFFF) throw ZipError("zip archive: an entry's name is too long");
    if (entry.bytes.size() > kMaxField32) throw ZipError("zip archive: an entry is too large");
    const uLong bound = deflateBound(nullptr, static_cast<uLong>(entry.bytes.size()));
    // An upper bound for either method: both headers, the name twice, and the larger of the
    // deflate bound and the plain size. The buffer is sized from it once, so pointers into it hold
    // while entries are written.
    room += kLocalHeader + kCentralHeader + 2 * entry.name.size() + std::max<std::size_t>(bound, entry.bytes.size());
  }
  std::vector<uint8_t> out(room);
  std::vector<WrittenEntry> written;
  written.reserve(entries.size());
  std::size_t at = 0;
  for (const ZipEntryView& entry : entries) {
    WrittenEntry w;
    w.name = entry.name;
    w.local = at;
    w.size = entry.bytes.size();
    w.crc = static_cast<uint32_t>(crc32_z(0, entry.bytes.data(), entry.bytes.size()));
    uint8_t* data = out.data() + at + kLocalHeader + entry.name.size();
    const std::size_t dataRoom = room - (at + kLocalHeader + entry.name.size());
    // The data goes in before its header, because the method, size and checksum must be known
    // first. A refused deflate has already written here; the copy below overwrites it.
    if (const auto deflated = DeflateInto(entry.bytes, data, dataRoom)) {
      w.method = kDeflated;
      w.compressed = *deflated;
    } else {
      if (!entry.bytes.empty()) std::memcpy(data, entry.bytes.data(), entry.bytes.size());
      w.compressed = entry.bytes.size();
    }
    uint8_t* header = out.data() + at;
    Put32(header, kLocalSignature);
    PutCommon(header + 4, w);
    if (!entry.name.empty()) std::memcpy(header + kLocalHeader, entry.name.data(), entry.name.size());
    at += kLocalHeader + entry.name.size() + w.compressed;
    // Checked after each entry, so the next one's local offset still fits its 32-bit field.
    if (at > kMaxField32) throw ZipError("zip archive: too large");
    written.push_back(w);
  }
  const std::size_t directory = at;
  for (const WrittenEntry& w : written) {
    uint8_t* header = out.data() + at;
    Put32(header, kCentralSignature);
    Put16(header + 4, kVersionNeeded);
    PutCommon(header + 6, w);
    // The zeros are written out because a refused deflate may have left bytes beyond its entry's
    // end, where these headers now lie.
    Put16(header + 32, 0);  // comment length
    Put16(header + 34, 0);  // disk
    Put16(header + 36, 0);  // internal attributes
    Put32(header + 38, 0);  // external attributes
    Put32(header + 42, static_cast<uint32_t>(w.local));
    if (!w.name.empty()) std::memcpy(header + kCentralHeader, w.name.data(), w.name.size());
    at += kCentralHeader + w.name.size();
  }
  if (at > kMaxField32) throw ZipError("zip archive: too large");
  uint8_t* end = out.data() + at;
  Put32(end, kEndSignature);
  Put16(end + 4, 0);
  Put16(end + 6, 0);
  Put16(end + 8, static_cast<uint32_t>(written.size()));
  Put16(end + 10, static_cast<uint32_t>(written.size()));
  Put32(end + 12, static_cast<uint32_t>(at - directory));
  Put32(end + 16, static_cast<uint32_t>(directory));
  Put16(end + 20, 0);
  // Cuts the unused room. An entry "a" with the 3 bytes "abc" is stored: 34 bytes, then 47 of
  // directory and 22 of end record, 103 in all.
  out.resize(at + kEndRecord);
  out.shrink_to_fit();
  return out;
}

std::vector<uint8_t> ZipArchive::Write(
    const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
  std::vector<ZipEntryView> views;
  views.reserve(entries.size());
  // The views borrow from `entries`, which outlives the call.
  for (const auto& [name, bytes] : entries) views.push_back({name, bytes});
  return Write(views);
}

ArchiveLoader::ArchiveLoader(std::vector<uint8_t> bytes)
    : archive_(std::make_unique<ZipArchive>(std::move(bytes))) {}

ArchiveLoader::ArchiveLoader(std::span<const uint8_t> bytes)
    : archive_(std::make_unique<ZipArchive>(bytes)) {}

std::optional<std::string> ArchiveLoader::GetText(const std::string& name) {
  // A missing entry, an empty one and a disposed archive all give an empty string, not nullopt. A
  // damaged entry throws from ReadString instead.
  if (!archive_ || !archive_->Has(name)) return std::string();
  std::string text = archive_->ReadString(name);
  // Plain ASCII (no mark, nothing to replace) is its own text; anything else is decoded.
  const bool ascii = std::all_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return text;
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  return engine::unicode::DecodeWithByteOrderMark(std::span<const uint8_t>(p, text.size()));
}

void ArchiveLoader::Dispose() {
  // Frees the archive and any bytes it owns; calling it again does nothing more.
  archive_.reset();
}

std::optional<std::string> FolderSource::GetText(const std::string& name) {
  // Joined as they stand, so folder_ must already end in a slash: "content/" and "a.xml" give
  // "content/a.xml".
  return FileUtils::ReadAllTextIfExists(folder_ + name);
}

}  // namespace riposte
