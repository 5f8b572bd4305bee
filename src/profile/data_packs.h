#pragma once
// The binary data packs: per name, and per ordered pair of names, a compressed stream of typed
// binary records that the game constants take in place of the XML constants. At start-up the
// detection finds how the built-in packs are compressed (0 stored, 1 zlib, 2 LZMA) or, with
// none at all, switches the packs off so that the constants come from XML. Loads go through
// the game constants' file store, which this class is.
//
// A pack holds, after decompression, records up to its end (integers 32-bit little-endian,
// texts zero-terminated): single packs: type, name, length, payload (a type-7 record's payload
// is a list of named objects); pair packs: type, first name, second name, length, payload.
// Every count and length is checked against the bytes left; a damaged pack registers nothing.
// Main thread, during start-up.
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/game_constants.h"

namespace riposte {

class DataPackError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DataPacks : public FileStore {
 public:
  using Bytes = std::vector<std::uint8_t>;
  static constexpr int kStored = 0;
  static constexpr int kZlib = 1;
  static constexpr int kLzma = 2;
  // The record type whose payload lists named objects.
  static constexpr int kObjectListType = 7;
  static constexpr const char* kDefaultName = "common";
  static constexpr const char* kKnownNames[4] = {"common", "shared", "player", "enemy"};
  static constexpr const char* kPairSeparator = "__";
  static constexpr const char* kSuffix = ".bytes";

  // The game constants' file store: the loads below. Damage is logged as an error; nothing of
  // a damaged pack is registered.
  void LoadPairFile(const std::string& first, const std::string& second) override;
  void LoadSingleFile(const std::string& name) override;

  static int Kind();
  // After the detection: whether built-in packs were found.
  static bool Found();
  // Once per process: keeps the kind when its packs are there, else tries zlib, LZMA and
  // stored in turn; with none found the packs are switched off.
  static void DetectKind();
  // Whether a known single pack of the kind (given: it becomes the kind) is built in, with at
  // least one byte. Cache copies do not count.
  static bool ProbeKind(std::optional<int> kind = std::nullopt);

  // An empty name loads the default name's pack. A missing pack logs an error; a damaged one,
  // an unknown kind or record type throw (DataPackError, or the codec's error).
  static void LoadSingle(const std::string& name);
  // Only ordered pairs have packs; a pair already held stops the load (logged).
  static void LoadPair(const std::string& first, const std::string& second);
  // The reading halves of the two loads, over a pack's decompressed bytes (the same checks and
  // failures; nothing registered from a damaged pack).
  static void LoadSingleBytes(const std::string& name, std::span<const std::uint8_t> bytes);
  static void LoadPairBytes(const std::string& first, const std::string& second,
                            std::span<const std::uint8_t> bytes);
  // Equal, or the first empty, or the second not empty and sorting after the first.
  static bool IsOrderedPair(std::string_view first, std::string_view second);

  static std::string GetSinglePath(std::string_view name, std::optional<int> kind = std::nullopt);
  static std::string GetPairPath(std::string_view first, std::string_view second,
                                 std::optional<int> kind = std::nullopt);
  // An unknown kind throws DataPackError.
  static std::string GetFolder(int kind);
  static std::string GetExtension(int kind);

  // Decompression stops at the compression helpers' output cap.
  static Bytes Compress(std::span<const std::uint8_t> bytes, std::optional<int> kind = std::nullopt);
  static Bytes Decompress(std::span<const std::uint8_t> bytes, std::optional<int> kind = std::nullopt);
  static Bytes Concat(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

  // Bake operations (developer commands): packs built from the source files beside them in the
  // built-in data, each record's source file holding its payload. The name-list document gives
  // the names (after an initial empty one); a single pack holds a name's AI block (type 2) and
  // object list (type 7), a pair pack the pair's two blocks (types 1 and 0) of both orders.
  static constexpr const char* kNameListFile = "pack_names.xml";
  static constexpr const char* kNameListRoot = "packs";
  static constexpr const char* kNameList = "names";
  static constexpr const char* kNameElement = "name";
  static constexpr const char* kNameAttribute = "id";
  static constexpr const char* kSourceFolder = "pack_sources/";
  static constexpr const char* kSingleSources[2] = {"single/", "objects/"};
  static constexpr const char* kPairSources[2] = {"pair_a/", "pair_b/"};
  static constexpr const char* kSourceSuffix = ".bytes";
  // Every name's single pack and every ordered pair's pack; the number of packs written.
  static int BakeAll();
  static bool BakeSingle(const std::string& name);
  static bool BakePair(const std::string& first, const std::string& second);
  static Bytes CollectSingle(const std::string& name);
  static Bytes CollectPair(const std::string& first, const std::string& second);

  // Developer commands: the pack's bytes logged as Base64 in pieces.
  static void DumpPack(std::string_view name, std::optional<std::string> second,
                       std::optional<int> kind = std::nullopt);
  static void DumpFile(const std::string& path);
  // Times `count` loads of the pack without registering anything: read its bytes (stage 0 ends
  // there), decompress them (stage 1 ends there), read every record. A missing or empty pack
  // ends the runs (logged). The runs done.
  static int Benchmark(int count, std::string_view name, std::optional<std::string> second, int stage);
  // The pair's stored pack (kind 0) against its LZMA one (kind 2), decompressed: true (logged)
  // when they hold the same bytes. A difference, in a byte or in length, or a failure logs an
  // error and both packs in Base64.
  static bool CompareKinds(const std::string& first, const std::string& second);

  // The restart's reset: detection not done, kind zlib.
  static void ResetStatics();
};

}  // namespace riposte
