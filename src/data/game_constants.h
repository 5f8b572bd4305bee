#pragma once
// The game constants: move name lists by role, move set lists, the AI parameter records, alias
// groups, the AI step, memory thresholds and a fixed text table, read from the constants
// document and the AI constants document; and the binary AI data tables by kind, loaded per
// fighter before a fight and dropped after it.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "data/binary_data_reader.h"
#include "data/control_profile.h"
#include "data/move_lookup.h"

namespace riposte {

// The local file store's reading of binary AI data files (one per fighter name, one per
// ordered pair of names): it decodes every block of the file and hands those not present yet
// to GameConstants::AddBinaryEntry. A missing file loads nothing.
class FileStore {
 public:
  virtual ~FileStore() = default;
  virtual void LoadPairFile(const std::string& first, const std::string& second) = 0;
  virtual void LoadSingleFile(const std::string& name) = 0;
};

// Which numbered list each named list of the fight AI reads (name lists 1..15, set lists
// 1..6). The documents' elements of each numbered list are in GameConstants::ReadConstants and
// ReadAiConstants; name list 15 is bound to nothing.
struct AiListBinding {
  static constexpr int kDefenceLists = 1;
  static constexpr int kProjectileDefenceLists = 2;
  static constexpr int kList22 = 3;
  static constexpr int kQuickReactMoves = 4;
  static constexpr int kNoActMoves = 5;
  static constexpr int kDefenceTimedMoves = 6;
  static constexpr int kProjectileTimedMoves = 7;
  static constexpr int kBusyComponents = 8;
  static constexpr int kWaitLimitComponents = 9;
  static constexpr int kNoReactionDelayMoves = 10;
  static constexpr int kSlowExemptMoves = 11;
  static constexpr int kPruneMoves = 12;
  static constexpr int kList21 = 13;
  static constexpr int kNoActComponents = 14;
  static constexpr int kResampleGroups = 1;
  static constexpr int kOpenGroups = 2;
  static constexpr int kThreatGroups = 3;
  static constexpr int kFallbackDefenceGroups = 4;
  static constexpr int kProjectileGroupsA = 5;
  static constexpr int kProjectileGroupsB = 6;
};

class GameConstants {
 public:
  static constexpr int kMoveNameLists = 15;
  static constexpr int kMoveSetLists = 6;

  struct AliasGroup {
    std::string canonical;
    std::vector<std::string> aliases;
  };
  struct BinaryEntry {
    std::shared_ptr<BinaryDataReader> block;
    std::pair<std::string, std::string> names;
  };
  using KindTable = std::vector<BinaryEntry>;

  // The one instance, created on first use, with its text list of one empty text.
  static GameConstants& Instance();
  std::vector<std::string>& GetTexts() { return texts_; }

  // A resource name under the constants folder unless it names a folder already.
  static std::string ResolveName(std::string_view name);
  // Reads the constants document and the AI constants document, appending to what is held.
  static void Load();
  // Resolves the document's templates and reads it as the constants document.
  static void ApplyConstantsDocument(pugi::xml_document& document);
  // Reads the document as the AI constants document.
  static void ApplyAiConstantsDocument(const pugi::xml_document& document);
  static void Reload();
  static void ClearAll(bool alsoBinary);
  // The per-move part of the same reset: every move of the fight's reset list loses its
  // attached AI data and is reset for a fight.
  static void ResetLibraryMoves();

  static void LoadMemoryThresholds(pugi::xml_node element);
  static bool HasEnoughMemory();
  static void set_forceEnoughMemory(bool force) { state().forceEnoughMemory = force; }
  static bool forceEnoughMemory() { return state().forceEnoughMemory; }

  static bool GetBoolSetting() { return state().boolSetting; }
  // -2..10 select one of 13 fixed texts; other values the fallback text.
  static std::string_view GetTableText(int value);
  static std::string ResolveAlias(std::string_view name);
  static const ControlProfile* FindAiParameters(std::string_view name);
  static const ControlProfile* FindAiSetting(std::string_view name) {
    return FindAiParameters(name);
  }
  static const ControlProfile* FindControlProfile(std::string_view name) {
    return FindAiParameters(name);
  }

  // List n (1-based, as the getters GetMoveNameList1 .. 15 and GetMoveSetList1 .. 6).
  static const std::vector<std::string>& GetMoveNameList(int n);
  static const std::vector<std::shared_ptr<MoveAiTarget>>& GetMoveSetList(int n);
  static const std::vector<std::string>& GetMoveNameList1() { return GetMoveNameList(1); }
  static const std::vector<std::string>& GetMoveNameList2() { return GetMoveNameList(2); }
  static const std::vector<std::string>& GetMoveNameList3() { return GetMoveNameList(3); }
  static const std::vector<std::string>& GetMoveNameList4() { return GetMoveNameList(4); }
  static const std::vector<std::string>& GetMoveNameList5() { return GetMoveNameList(5); }
  static const std::vector<std::string>& GetMoveNameList6() { return GetMoveNameList(6); }
  static const std::vector<std::string>& GetMoveNameList7() { return GetMoveNameList(7); }
  static const std::vector<std::string>& GetMoveNameList8() { return GetMoveNameList(8); }
  static const std::vector<std::string>& GetMoveNameList9() { return GetMoveNameList(9); }
  static const std::vector<std::string>& GetMoveNameList10() { return GetMoveNameList(10); }
  static const std::vector<std::string>& GetMoveNameList11() { return GetMoveNameList(11); }
  static const std::vector<std::string>& GetMoveNameList12() { return GetMoveNameList(12); }
  static const std::vector<std::string>& GetMoveNameList13() { return GetMoveNameList(13); }
  static const std::vector<std::string>& GetMoveNameList14() { return GetMoveNameList(14); }
  static const std::vector<std::string>& GetMoveNameList15() { return GetMoveNameList(15); }
  static const std::vector<std::shared_ptr<MoveAiTarget>>& GetMoveSetList1() {
    return GetMoveSetList(1);
  }
  static const std::vector<std::shared_ptr<MoveAiTarget>>& GetMoveSetList2() {
    return GetMoveSetList(2);
  }
  static const std::vector<std::shared_ptr<MoveAiTarget>>& GetMoveSetList3() {
    return GetMoveSetList(3);
  }
  static const std::vector<std::shared_ptr<MoveAiTarget>>& GetMoveSetList4() {
    return GetMoveSetList(4);
  }
  static const std::vector<std::shared_ptr<MoveAiTarget>>& GetMoveSetList5() {
    return GetMoveSetList(5);
  }
  static const std::vector<std::shared_ptr<MoveAiTarget>>& GetMoveSetList6() {
    return GetMoveSetList(6);
  }
  static const std::string& GetSpecialMoveName() { return state().specialMoveName; }
  static bool GetStrictMoveNames() { return state().strictMoveNames; }
  static int aiStep() { return state().aiStep; }
  static const std::vector<int>& intList() { return state().intList; }
  static const std::vector<AliasGroup>& aliasGroups() { return state().aliasGroups; }
  static const std::vector<ControlProfile>& aiParameters() { return state().aiParameters; }
  static std::array<int, 4> memoryThresholds();  // android, ios, other, default

  // Binary AI data tables.
  static std::array<KindTable, 3>& GetKindLists();
  static KindTable& GetKindList(int kind);
  static void AddBinaryEntry(std::shared_ptr<BinaryDataReader> block, std::string first,
                             std::string second, int kind);
  static bool HasBinaryEntry(std::string_view first, std::string_view second, int kind);
  static bool HasSelfEntry(std::string_view name, int kind);
  static bool HasEntryWithin(const std::vector<std::string>& names, int kind);
  static void LoadBinaryEntry(const std::string& first, const std::string& second);
  static void LoadBinaryEntries(const std::string& first, const std::vector<std::string>& names);
  static void LoadSingleEntry(const std::string& name);
  static void RemoveDuplicateNames(std::vector<std::string>& names);
  static void DropUnusedBinaryData(const std::vector<std::string>& keep);
  static void DropBinaryData();
  static void AttachKind(int kind, std::string_view label);
  static void PreloadForFight(std::vector<std::string> names, std::vector<std::string> excluded);
  static const std::vector<std::string>& loadedNames() { return state().loadedNames; }

  // The file store the binary loads go through (none: nothing loads).
  static void SetFileStore(std::shared_ptr<FileStore> store) {
    state().fileStore = std::move(store);
  }

  // Back to the state of a fresh process (tests).
  static void ResetForTests();

  // fight AI: the named lists, each bound to one numbered list (AiListBinding), and the node
  // of the AI's distance feature (an element of its own).
  static const std::vector<std::string>& GetNoActComponents();
  static const std::vector<std::string>& GetNoActMoves();
  static const std::vector<std::string>& GetQuickReactMoves();
  static const std::vector<std::string>& GetDefenceLists();
  static const std::vector<std::string>& GetDefenceTimedMoves();
  static const std::vector<std::string>& GetProjectileDefenceLists();
  static const std::vector<std::string>& GetProjectileTimedMoves();
  static const std::vector<std::string>& GetBusyComponents();
  static const std::vector<std::string>& GetWaitLimitComponents();
  static const std::vector<std::string>& GetNoReactionDelayMoves();
  static const std::vector<std::string>& GetSlowExemptMoves();
  static const std::vector<std::string>& GetPruneMoves();
  static const std::vector<std::string>& GetList21();
  static const std::vector<std::string>& GetList22();
  using MoveGroupList = std::vector<std::shared_ptr<MoveAiTarget>>;
  static const MoveGroupList& GetFallbackDefenceGroups();
  static const MoveGroupList& GetOpenGroups();
  static const MoveGroupList& GetThreatGroups();
  static const MoveGroupList& GetResampleGroups();
  static const MoveGroupList& GetProjectileGroupsA();
  static const MoveGroupList& GetProjectileGroupsB();
  static const std::string& GetDistanceNodeName() { return state().distanceNodeName; }
  // The move sets refer to moves of the definitions store; emptying the store drops them.
  static void ForgetMoves();
  static int decisionPeriod() { return aiStep(); }

 private:
  struct State {
    std::vector<ControlProfile> aiParameters;
    int aiStep = 0;
    std::vector<int> intList;
    int androidMemoryMb = 2500, iosMemoryMb = 2000, otherPlatformMemoryMb = 2500,
        defaultMemoryMb = 3000;
    bool forceEnoughMemory = false;
    bool boolSetting = false;
    std::vector<AliasGroup> aliasGroups;
    std::array<std::vector<std::string>, kMoveNameLists> moveNameLists;
    std::array<std::vector<std::shared_ptr<MoveAiTarget>>, kMoveSetLists> moveSetLists;
    std::vector<std::string> loadedNames;
    std::string specialMoveName;
    bool strictMoveNames = false;
    std::unique_ptr<std::array<KindTable, 3>> kindTables;
    std::shared_ptr<FileStore> fileStore;
    std::string distanceNodeName;
  };
  static State& state();
  static void ReadConstants(pugi::xml_node root);
  static void ReadAiConstants(pugi::xml_node root);

 private:
  GameConstants() : texts_{std::string()} {}
  std::vector<std::string> texts_;
};

}  // namespace riposte
