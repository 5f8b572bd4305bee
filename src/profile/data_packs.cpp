/*
 * Turns packs of typed records into binary entries of the game constants, and builds such packs
 * from source files. A load goes from path to raw bytes to Decompress, then a bounds-checked
 * cursor cuts out the records, which wait in a list until the whole stream has been read and only
 * then reach the registry. Baking runs the other way: collect the sources, compress, write. Both
 * sides share one static kind that picks folder, extension and codec wherever a call names none;
 * until DetectKind has run, that kind is zlib. The file store overrides log what goes wrong, while
 * the static loads let it out as exceptions.
 */
#include "profile/data_packs.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <utility>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "base/file_paths.h"
#include "base/switch_flags.h"
#include "core/system/compression.h"
#include "data/binary_data_reader.h"
#include "device/lzma_helper.h"
#include "foundation/log.h"
#include "foundation/text/string_utils.h"
#include "platform/engine/assets.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/number_format.h"
#include "platform/engine/resources.h"
#include "storage/file_util.h"

namespace riposte {
namespace {

// Both tables are indexed by kind, so their order must follow kStored, kZlib, kLzma. Kind 1 turns
// "common" into packs_zlib/common.zpack.bytes; LZMA adds no extension of its own and gives
// packs_lzma/common.bytes.
constexpr const char* kFolders[3] = {"packs", "packs_zlib", "packs_lzma"};
constexpr const char* kExtensions[3] = {".pack", ".zpack", ""};

struct DataPacksState {
  int kind = DataPacks::kZlib;
  bool detected = false;
  bool found = false;
};

DataPacksState& SharedDataPacksState() {
  static DataPacksState state;
  return state;
}

// Tests whether a kind was given, not its value, so an explicit 0 (stored) is kept and does not
// fall back to the shared kind.
int KindOr(std::optional<int> kind) {
  return kind.value_or(SharedDataPacksState().kind);
}

void CheckKind(int kind) {
  if (kind < DataPacks::kStored || kind > DataPacks::kLzma) {
    throw DataPackError(fmt::format("Data packs: unknown kind {}", kind));
  }
}

std::string Lower(std::string_view text) { return StringUtils::ToLowerText(text); }

// The slash is added only after a data path that is not empty and lacks one; an empty data path
// must stay a relative path and not start at the root. GetFolder throws on an unknown kind before
// the tables are read.
std::string PackPath(std::string_view file, int kind) {
  std::string path = FilePaths::GetDataPath();
  if (!path.empty() && path.back() != '/') path += '/';
  path += DataPacks::GetFolder(kind);
  path += '/';
  path += file;
  path += DataPacks::GetExtension(kind);
  path += DataPacks::kSuffix;
  return path;
}

// Reads a decompressed pack: every length against the bytes left, before anything is kept.
class PackCursor {
 public:
  // Only a view is held: the bytes must outlive the cursor and every payload taken from it.
  explicit PackCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool AtEnd() const { return at_ == bytes_.size(); }
  std::int32_t Int() {
    Need(4, "an integer");
    std::uint32_t v = 0;
    // Goes from the highest byte down, so 2C 01 00 00 gives 300. FF FF FF FF comes out as -1,
    // which Payload refuses as a length and CheckRecordType as a type.
    for (int i = 3; i >= 0; --i) v = (v << 8) | bytes_[at_ + static_cast<std::size_t>(i)];
    at_ += 4;
    return static_cast<std::int32_t>(v);
  }
  std::string Text() {
    const auto* start = bytes_.data() + at_;
    // The search stops at the end of the pack, so a name without its zero is reported and not read
    // past the buffer. An empty name is valid and takes one byte.
    const void* end = std::memchr(start, 0, bytes_.size() - at_);
    if (!end) Fail("a name without its end");
    const auto length = static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - start);
    std::string text(reinterpret_cast<const char*>(start), length);
    at_ += length + 1;
    return text;
  }
  // Returns a view into the pack, not a copy. The sign is tested before the cast to size_t, which
  // would turn -1 into a huge number and report it as a pack that ends too early.
  std::span<const std::uint8_t> Payload() {
    const std::int32_t length = Int();
    if (length < 0) Fail("a negative length");
    Need(static_cast<std::size_t>(length), "a payload");
    auto payload = bytes_.subspan(at_, static_cast<std::size_t>(length));
    at_ += static_cast<std::size_t>(length);
    return payload;
  }

 private:
  void Need(std::size_t n, const char* what) const {
    // Compares with the bytes left because at_ + n could overflow; at_ never passes the size, so
    // the subtraction cannot wrap. With 10 bytes and at_ 8, four more are refused since only 2 are
    // left.
    if (n > bytes_.size() - at_) Fail(fmt::format("it ends inside {}", what));
  }
  [[noreturn]] void Fail(const std::string& what) const {
    throw DataPackError(fmt::format("Data packs: damaged pack at byte {}: {}", at_, what));
  }
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// A type must be an index into the game constants' kind lists; negative values are refused first,
// before the comparison with the size.
void CheckRecordType(std::int32_t type) {
  if (type < 0 || type >= static_cast<std::int32_t>(GameConstants::GetKindLists().size())) {
    throw DataPackError(fmt::format("Data packs: unknown record type {}", type));
  }
}

// A record already read but not yet registered. If a later record of the same pack throws, the
// list is dropped and the registry has seen nothing of the pack.
struct PendingEntry {
  std::shared_ptr<BinaryDataReader> reader;
  std::string first;
  std::string second;
  int type = 0;
};

// Moves the readers and names out, so the entries are spent afterwards. Call it only once the
// whole stream has been read.
void RegisterAll(std::vector<PendingEntry>& entries) {
  for (auto& e : entries) {
    GameConstants::AddBinaryEntry(std::move(e.reader), std::move(e.first), std::move(e.second), e.type);
  }
}

// A missing file is a missing pack (read from files, a missing one throws).
std::optional<DataPacks::Bytes> ReadBytes(const std::string& path) {
  try {
    return FileUtil::ReadAllBytes(path);
  } catch (const std::filesystem::filesystem_error&) {
    // Only file system errors count as a missing pack; any other exception goes on to the caller.
    return std::nullopt;
  }
}

std::optional<DataPacks::Bytes> ReadPack(const std::string& path) {
  auto bytes = ReadBytes(path);
  if (!bytes || bytes->empty()) {
    Log::Error(fmt::format("Data packs: no pack at {}", path));
    return std::nullopt;
  }
  return bytes;
}

// A load through the file store: damage is the pack's, not the fight's.
template <typename Load>
void Guarded(const char* what, Load load) {
  try {
    load();
  } catch (const std::exception& e) {
    Log::Error(fmt::format("Data packs: the {} pack did not load: {}", what, e.what()));
  }
}

}  // namespace

void DataPacks::LoadPairFile(const std::string& first, const std::string& second) {
  Guarded("pair", [&] { LoadPair(first, second); });
}

void DataPacks::LoadSingleFile(const std::string& name) {
  Guarded("single", [&] { LoadSingle(name); });
}

int DataPacks::Kind() {
  return SharedDataPacksState().kind;
}
bool DataPacks::Found() {
  return SharedDataPacksState().found;
}

void DataPacks::DetectKind() {
  if (SharedDataPacksState().detected) return;
  // Set before probing, so later calls return at once whatever the outcome, until ResetStatics
  // clears it.
  SharedDataPacksState().detected = true;
  SharedDataPacksState().found = true;
  if (ProbeKind()) return;
  // The shipped data has no packs: the constants come from XML, a normal start.
  Log::Info(fmt::format("Data packs: none of kind {} built in", SharedDataPacksState().kind));
  // Each probe makes its kind the shared one, so the first hit leaves the right kind in place.
  // When all three fail, the shared kind is left at stored, the last one tried.
  for (int kind : {kZlib, kLzma, kStored}) {
    if (ProbeKind(kind)) {
      Log::Info(fmt::format("Data packs: found packs of kind {}", kind));
      return;
    }
  }
  SharedDataPacksState().found = false;
  Log::Info("Data packs: none built in; the packs are switched off and the constants come from XML");
  SwitchFlags::SetUseDataPacks(false);
}

bool DataPacks::ProbeKind(std::optional<int> kind) {
  // The kind is not put back when the probe fails; DetectKind relies on a successful probe having
  // set it.
  if (kind) SharedDataPacksState().kind = *kind;
  // One known pack with content is enough to settle the kind; the others are not looked at.
  for (const char* name : kKnownNames) {
    // Built as GetSinglePath builds it, without a log line for each of the probes.
    const std::string resource =
        FileUtil::ResourceName(PackPath(name, SharedDataPacksState().kind));
    auto asset = engine::Resources::Load<engine::TextAsset>(resource);
    if (asset && asset->dataSize() > 0) return true;
  }
  return false;
}

void DataPacks::LoadSingle(const std::string& given) {
  const std::string name = given.empty() ? std::string(kDefaultName) : given;
  const std::string path = GetSinglePath(name);
  auto packed = ReadPack(path);
  if (!packed) return;
  // The decompressed bytes are a temporary that lives until this call returns, long enough for the
  // views the cursor hands out.
  LoadSingleBytes(name, Decompress(*packed));
}

void DataPacks::LoadSingleBytes(const std::string& name, std::span<const std::uint8_t> bytes) {
  PackCursor in(bytes);
  std::vector<PendingEntry> entries;
  while (!in.AtEnd()) {
    const std::int32_t type = in.Int();
    std::string record = in.Text();
    const auto payload = in.Payload();
    // No object of this build is read by name: an object list is passed over whole.
    if (type == kObjectListType || payload.empty()) continue;
    // Comes after the skip, so an empty record of an unknown type is passed over, while one with a
    // payload makes the whole pack fail.
    CheckRecordType(type);
    auto reader = std::make_shared<BinaryDataReader>();
    reader->Read(payload, type, name);
    // The record's own name serves as both first and second name of the entry, while the reader
    // above was given the name of the pack.
    entries.push_back({std::move(reader), record, record, type});
  }
  RegisterAll(entries);
}

void DataPacks::LoadPair(const std::string& first, const std::string& second) {
  // A pair in the wrong order returns without a log line and without touching the files.
  if (!IsOrderedPair(first, second)) return;
  const std::string path = GetPairPath(first, second);
  auto packed = ReadPack(path);
  if (!packed) return;
  LoadPairBytes(first, second, Decompress(*packed));
}

void DataPacks::LoadPairBytes(const std::string& first, const std::string& second,
                              std::span<const std::uint8_t> bytes) {
  PackCursor in(bytes);
  std::vector<PendingEntry> entries;
  while (!in.AtEnd()) {
    const std::int32_t type = in.Int();
    // Checked before the type is used to ask the registry. Unlike in single packs, an empty
    // payload does not excuse an unknown type here.
    CheckRecordType(type);
    // Held already, or read earlier in this pack (the registry learns the pack's records at
    // its end): the rest of the pack is not read.
    const bool read_before = std::any_of(entries.begin(), entries.end(), [&](const PendingEntry& e) {
      return e.type == type && e.first == first && e.second == second;
    });
    if (read_before || GameConstants::HasBinaryEntry(first, second, type)) {
      Log::Info(fmt::format("Data packs: {} {} already loaded", first, second));
      // Leaves the loop, not the method: records gathered before this point are still registered
      // below.
      break;
    }
    std::string a = in.Text();
    std::string b = in.Text();
    const auto payload = in.Payload();
    auto reader = std::make_shared<BinaryDataReader>();
    reader->Read(payload, type, b);
    entries.push_back({std::move(reader), std::move(a), std::move(b), type});
  }
  RegisterAll(entries);
}

// Of two different names exactly one order passes: ("a", "b") and ("", "a") do, ("b", "a") and
// ("a", "") do not. The comparison is by byte on the names as given, so capitals sort before small
// letters.
bool DataPacks::IsOrderedPair(std::string_view first, std::string_view second) {
  return first == second || first.empty() || (!second.empty() && first < second);
}

std::string DataPacks::GetSinglePath(std::string_view name, std::optional<int> kind) {
  std::string path = PackPath(Lower(name), KindOr(kind));
  Log::Info(fmt::format("Data packs: {}", path));
  return path;
}

std::string DataPacks::GetPairPath(std::string_view first, std::string_view second,
                                   std::optional<int> kind) {
  // Both names are lowered, so their case does not matter for the file: "Amy" and "Bo" stored give
  // packs/amy__bo.pack.bytes. An empty first name leaves the separator in front, as in __bo.
  std::string path = PackPath(Lower(first) + kPairSeparator + Lower(second), KindOr(kind));
  Log::Info(fmt::format("Data packs: {}", path));
  return path;
}

std::string DataPacks::GetFolder(int kind) {
  CheckKind(kind);
  return kFolders[kind];
}

std::string DataPacks::GetExtension(int kind) {
  CheckKind(kind);
  return kExtensions[kind];
}

DataPacks::Bytes DataPacks::Compress(std::span<const std::uint8_t> bytes, std::optional<int> kind) {
  const int k = KindOr(kind);
  CheckKind(k);
  if (k == kZlib) return Compression::ZlibCompressBytes(bytes);
  if (k == kLzma) return LzmaHelper::Compress(bytes);
  // Only the stored kind gets here, since CheckKind has refused the unknown ones; its pack is the
  // plain record stream itself.
  return Bytes(bytes.begin(), bytes.end());
}

DataPacks::Bytes DataPacks::Decompress(std::span<const std::uint8_t> bytes, std::optional<int> kind) {
  const int k = KindOr(kind);
  CheckKind(k);
  if (k == kZlib) return Compression::ZlibDecompressBytes(bytes);
  if (k == kLzma) {
    // The stored length is checked against the cap before the coder allocates for it.
    if (bytes.size() >= LzmaHelper::kHeaderSize) {
      std::uint64_t length = 0;
      // Bytes 5 to 12 of the LZMA header hold the unpacked length, lowest byte first, so the loop
      // starts at 12. With 00 10 at 5 and 6 and zeros after, the length is 4096. Input shorter
      // than the header skips this check and goes straight to the helper.
      for (int i = 12; i >= 5; --i) length = (length << 8) | bytes[static_cast<std::size_t>(i)];
      if (length > Compression::MaxOutput()) {
        throw DataPackError(fmt::format("Data packs: a pack of {} bytes is above the cap", length));
      }
    }
    return LzmaHelper::Decompress(bytes);
  }
  return Bytes(bytes.begin(), bytes.end());
}

// Joining two plain record streams gives a valid stream, because a pack has no count or header in
// front of its records. This does not hold for compressed packs.
DataPacks::Bytes DataPacks::Concat(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  Bytes out;
  out.reserve(a.size() + b.size());
  out.insert(out.end(), a.begin(), a.end());
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

namespace {

std::string DataFile(std::string_view relative) {
  std::string path = FilePaths::GetDataPath();
  if (!path.empty() && path.back() != '/') path += '/';
  return path + std::string(relative);
}

void AppendInt(DataPacks::Bytes& out, std::int32_t v) {
  // The counterpart of PackCursor::Int, lowest byte first: 300 becomes 2C 01 00 00. The cast to
  // unsigned makes the shift fill with zeros for negative values too.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
}

void AppendName(DataPacks::Bytes& out, std::string_view name) {
  out.insert(out.end(), name.begin(), name.end());
  // The closing zero is what PackCursor::Text looks for; a name with a zero inside would be cut
  // there and shift everything read after it.
  out.push_back(0);
}

void AppendPayload(DataPacks::Bytes& out, const DataPacks::Bytes& payload) {
  AppendInt(out, static_cast<std::int32_t>(payload.size()));
  out.insert(out.end(), payload.begin(), payload.end());
}

// A missing source and an empty one both give nothing, and the collectors then leave that record
// out. Names are used as given here, while the pack paths are lowered.
std::optional<DataPacks::Bytes> SourceBytes(const std::string& folder, const std::string& file) {
  auto bytes = ReadBytes(DataFile(std::string(DataPacks::kSourceFolder) + folder + file + DataPacks::kSourceSuffix));
  if (!bytes || bytes->empty()) return std::nullopt;
  return bytes;
}

// A baked pack goes beside the built-in data it was baked from.
bool WritePack(const std::string& path, const DataPacks::Bytes& plain) {
  // Packs with the shared kind, the same one the bake methods' paths are built from, so folder,
  // extension and content agree. The kind must not change between the two.
  const auto packed = DataPacks::Compress(plain);
  std::string target = path;
  // With built-in resources the pack path is relative to the resource root, so the root goes in
  // front; otherwise the path is used as it is.
  if (FilePaths::UseResources() && !engine::Resources::root().empty()) target = engine::Resources::root() + "/" + path;
  std::string error;
  if (!engine::WriteFileAtomic(target, std::string_view(reinterpret_cast<const char*>(packed.data()), packed.size()),
                               &error)) {
    Log::Error(fmt::format("Data packs: {} not written: {}", target, error));
    return false;
  }
  return true;
}

}  // namespace

DataPacks::Bytes DataPacks::CollectSingle(const std::string& name) {
  Bytes out;
  // Runs parallel to kSingleSources: type 2 is read from single/ and the object list from
  // objects/. Change both together.
  const int types[2] = {2, kObjectListType};
  for (int i = 0; i < 2; ++i) {
    auto source = SourceBytes(kSingleSources[i], name);
    if (!source) continue;
    AppendInt(out, types[i]);
    AppendName(out, name);
    AppendPayload(out, *source);
  }
  return out;
}

DataPacks::Bytes DataPacks::CollectPair(const std::string& first, const std::string& second) {
  Bytes out;
  // Runs parallel to kPairSources: type 1 comes from pair_a/ and type 0 from pair_b/, in that
  // order in the pack.
  const int types[2] = {1, 0};
  for (int i = 0; i < 2; ++i) {
    auto source = SourceBytes(kPairSources[i], first + kPairSeparator + second);
    if (!source) continue;
    AppendInt(out, types[i]);
    AppendName(out, first);
    AppendName(out, second);
    AppendPayload(out, *source);
  }
  return out;
}

bool DataPacks::BakeSingle(const std::string& given) {
  const std::string name = given.empty() ? std::string(kDefaultName) : given;
  const Bytes collected = CollectSingle(name);
  // With no source at all, no file is written and the result is false, the same as for a failed
  // write.
  return !collected.empty() && WritePack(GetSinglePath(name), collected);
}

bool DataPacks::BakePair(const std::string& first, const std::string& second) {
  if (!IsOrderedPair(first, second)) return false;
  Bytes collected = CollectPair(first, second);
  // The reverse order is added only for two different names; for a name paired with itself it
  // would put the same records in twice.
  if (first != second) collected = Concat(collected, CollectPair(second, first));
  return !collected.empty() && WritePack(GetPairPath(first, second), collected);
}

int DataPacks::BakeAll() {
  const std::string path = DataFile(kNameListFile);
  auto text = FileUtil::ReadText(path, false);
  pugi::xml_document document;
  if (!text || !document.load_buffer(text->data(), text->size())) {
    Log::Error(fmt::format("Data packs: no name list at {}", path));
    return 0;
  }
  // The empty name comes first: BakeSingle turns it into the default name, and as the first of a
  // pair it is ordered before every other name.
  std::vector<std::string> names = {""};
  // A missing root or list yields no children in pugixml, so only the empty name is left; a
  // missing attribute reads as an empty name.
  for (pugi::xml_node child : document.child(kNameListRoot).child(kNameList).children(kNameElement)) {
    names.emplace_back(child.attribute(kNameAttribute).value());
  }
  int written = 0;
  for (const auto& name : names) written += BakeSingle(name) ? 1 : 0;
  for (const auto& a : names) {
    // Tries both orders and lets BakePair refuse the wrong one. The names "", "a" and "b" make 9
    // tries, of which 6 are ordered, and with the 3 singles at most 9 packs are written.
    for (const auto& b : names) written += BakePair(a, b) ? 1 : 0;
  }
  return written;
}

void DataPacks::DumpPack(std::string_view name, std::optional<std::string> second,
                         std::optional<int> kind) {
  // The presence of a second name decides, not its content: an empty second name still asks for a
  // pair pack.
  DumpFile(second ? GetPairPath(name, *second, kind) : GetSinglePath(name, kind));
}

void DataPacks::DumpFile(const std::string& path) {
  auto bytes = ReadBytes(path);
  Log::Info(fmt::format("Data packs: dump of {}", path));
  if (bytes) {
    // These are the bytes as they lie in the file, still compressed. The closing log line follows
    // for a missing pack too.
    Log::Long(StringUtils::ToBase64(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())));
  } else {
    Log::Error(fmt::format("Data packs: no pack at {}", path));
  }
  Log::Info("Data packs: end of dump");
}

namespace {

// Every record read as a load reads it, nothing kept.
void WalkRecords(std::span<const std::uint8_t> bytes, bool pair) {
  PackCursor in(bytes);
  while (!in.AtEnd()) {
    const std::int32_t type = in.Int();
    const std::string a = in.Text();
    // A single pack has one name per record, so reading a second one there would eat into the
    // length field.
    const std::string b = pair ? in.Text() : a;
    const auto payload = in.Payload();
    if (!pair && (type == DataPacks::kObjectListType || payload.empty())) continue;
    CheckRecordType(type);
    BinaryDataReader reader;
    reader.Read(payload, type, b);
  }
}

void LogBase64(const std::string& label, const DataPacks::Bytes& bytes) {
  Log::Info(label);
  Log::Long(StringUtils::ToBase64(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

}  // namespace

int DataPacks::Benchmark(int count, std::string_view name, std::optional<std::string> second, int stage) {
  // The path is settled before the clock starts, so building and logging it is not timed.
  const std::string path = second ? GetPairPath(name, *second) : GetSinglePath(name.empty() ? kDefaultName : name);
  const auto started = std::chrono::steady_clock::now();
  int runs = 0;
  try {
    // A continue counts the run, a break or an exception does not: if the fourth of 10 runs fails,
    // 3 is returned. The catch is outside the loop, so the first failure ends the timing.
    for (; runs < count; ++runs) {
      auto packed = ReadBytes(path);
      if (!packed || packed->empty()) {
        Log::Error(fmt::format("Data packs: no pack at {}", path));
        break;
      }
      if (stage == 0) continue;
      const Bytes plain = Decompress(*packed);
      if (stage == 1) continue;
      WalkRecords(plain, second.has_value());
    }
  } catch (const std::exception& e) {
    Log::Error(fmt::format("Data packs: the timed pack did not load: {}", e.what()));
  }
  const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  Log::Info(fmt::format("Data packs: {} loads of {} to stage {} in {} ms", engine::FormatInt(runs), path,
                        engine::FormatInt(stage), engine::FormatFloat(static_cast<float>(ms))));
  return runs;
}

bool DataPacks::CompareKinds(const std::string& first, const std::string& second) {
  // Both kinds are named outright, so the comparison does not depend on the shared kind and leaves
  // it alone.
  const std::string stored_path = GetPairPath(first, second, kStored);
  const std::string lzma_path = GetPairPath(first, second, kLzma);
  Bytes stored;
  Bytes lzma;
  std::string problem;
  try {
    auto a = ReadBytes(stored_path);
    auto b = ReadBytes(lzma_path);
    if (!a) problem = "no pack at " + stored_path;
    if (!b && problem.empty()) problem = "no pack at " + lzma_path;
    if (problem.empty()) {
      stored = std::move(*a);
      lzma = Decompress(*b, kLzma);
      // Only the common length is compared, since this form of std::mismatch does not know where
      // the second range ends. With 10 bytes against 8, eight are compared, and if they agree the
      // lengths are reported.
      const std::size_t shorter = std::min(stored.size(), lzma.size());
      const auto differ = std::mismatch(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(shorter), lzma.begin());
      if (differ.first != stored.begin() + static_cast<std::ptrdiff_t>(shorter)) {
        problem = fmt::format("they differ at byte {}", engine::FormatInt(differ.first - stored.begin()));
      } else if (stored.size() != lzma.size()) {
        // A shorter one is not the same pack, however well its bytes agree.
        problem = fmt::format("{} bytes against {}", engine::FormatInt(static_cast<int64_t>(stored.size())),
                              engine::FormatInt(static_cast<int64_t>(lzma.size())));
      }
    }
  } catch (const std::exception& e) {
    problem = e.what();
  }
  if (problem.empty()) {
    Log::Info(fmt::format("Data packs: {} {} is the same stored and in LZMA", first, second));
    return true;
  }
  Log::Error(fmt::format("Data packs: {} {} stored and in LZMA: {}", first, second, problem));
  // Logs whatever had been filled in. If either file is missing both are empty; if decompression
  // fails, only the stored bytes are there.
  LogBase64("Data packs: stored " + stored_path, stored);
  LogBase64("Data packs: LZMA " + lzma_path + ", decompressed", lzma);
  return false;
}

void DataPacks::ResetStatics() {
  // Replaces the whole state, so DetectKind will probe again. The switch flag and the entries
  // already registered are not touched here.
  SharedDataPacksState() = DataPacksState();
}

}  // namespace riposte
