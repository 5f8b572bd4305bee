/*
 * Holds the loaded fight definitions in one process-wide store and gives access to them by list,
 * group and name. Reload and ReloadFrom empty the store, let the loader fill it and then build the
 * name index that FindMove and MoveLookup search. The moves' stored frames come through a
 * replaceable loader and a cache keyed by file name, which is emptied along with the store. The
 * remaining methods join a move's parts together and give its intervals their length.
 */
#include "fight/moves/move_data.h"

#include "content/fight/definition_names.h"
#include "content/fight/fight_definitions_loader.h"
#include "core/base/file_paths.h"
#include "data/config_loader.h"
#include "foundation/log.h"

namespace riposte {

namespace {

struct FrameCache {
  MoveData::FrameLoader loader;
  std::map<std::string, std::shared_ptr<const StoredFrames>, std::less<>> loaded;
};

// Built on first use, so it is ready even for callers that run during static initialisation.
FrameCache& Frames() {
  static FrameCache cache;
  return cache;
}

// The name is appended to the data directory, so separators, drive colons, dot names and embedded
// zero bytes are refused.
bool IsPlainFileName(std::string_view name) {
  return name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name.find(':') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

struct Store {
  std::vector<std::shared_ptr<MoveData>> moves;
  std::map<std::string, std::shared_ptr<MoveGroup>, std::less<>> groups;
  std::map<std::string, std::shared_ptr<MoveData>, std::less<>> byName;
  std::vector<MoveOrderEntry> hints;
  std::vector<std::shared_ptr<FightHandlerDef>> handlers;
};

Store& S() {
  static Store store;
  return store;
}

// Expects byName to be empty, as Clear leaves it. If two moves share a name, emplace keeps the
// first; both remain in the list of moves.
void BuildIndex() {
  for (const auto& move : S().moves) S().byName.emplace(move->name(), move);
  // The AI data readers below find moves through the store.
  MoveLookup::SetFinder([](std::string_view name) -> std::shared_ptr<MoveAiTarget> {
    return FightStatics::FindMove(name);
  });
  auto& reset = MoveLookup::GetResetList();
  reset.clear();
  for (const auto& move : S().moves) reset.push_back(move);
}

}  // namespace

void MoveData::SetFrameLoader(FrameLoader loader) { Frames().loader = std::move(loader); }

// Moves that already have their frames keep them through their own shared pointers.
void MoveData::ClearFrameCache() { Frames().loaded.clear(); }

void MoveData::LoadFrames() {
  if (framesName.empty()) return;
  if (!IsPlainFileName(framesName)) {
    Log::Error("Frames file name not allowed: '" + framesName + "'");
    return;
  }
  auto& cache = Frames();
  if (auto it = cache.loaded.find(framesName); it != cache.loaded.end()) {
    frames = it->second;
    return;
  }
  // Nothing is cached here, so a later call can still succeed once a loader is set.
  if (!cache.loader) return;
  frames = cache.loader(FilePaths::GetDataFile1() + framesName);
  // A null result is cached too, so the same name is not tried again until the cache is cleared.
  cache.loaded.emplace(framesName, frames);
}

// Lists are joined with the existing entries first. For marker, binding and extra, the first one
// set wins and later ones are ignored.
void MoveData::MergeComponents(MoveComponents&& data) {
  auto append = [](auto& to, auto& from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
  };
  append(components.triggers, data.triggers);
  append(components.nodesA, data.nodesA);
  append(components.nodesB, data.nodesB);
  append(components.intervals, data.intervals);
  append(components.events, data.events);
  append(components.nested, data.nested);
  append(components.segments, data.segments);
  if (!components.marker.set && data.marker.set) components.marker = std::move(data.marker);
  if (!components.binding.set && data.binding.set) components.binding = std::move(data.binding);
  if (!components.extra.set && data.extra.set) components.extra = std::move(data.extra);
}

// Both ends count, so 10 to 15 gives 6, and 5 to 3 gives 0. The sum is done in long long because
// extreme frame numbers would overflow an int.
int MoveData::Length() const {
  const long long frames_count = static_cast<long long>(lastFrame) - firstFrame + 1;
  if (frames_count > INT_MAX) return INT_MAX;
  return frames_count < 0 ? 0 : static_cast<int>(frames_count);
}

// Call it after the last MergeComponents, as intervals added later would get no length. The length
// is set before Complete runs.
void MoveData::FinishLoad() {
  const int length = Length();
  for (const auto& interval : components.intervals) {
    interval->SetMoveLength(length);
    interval->Complete();
  }
}

MoveGroup::MoveGroup(const std::shared_ptr<MoveData>& move) : name_(move->name()) {
  moves_.push_back(move);
}

// The group's name becomes another alias of the move. The first move, given to the constructor,
// gets none because the group already bears its name.
void MoveGroup::AddMove(const std::shared_ptr<MoveData>& move) {
  moves_.push_back(move);
  move->aliases.push_back(name_);
}

std::vector<std::shared_ptr<MoveData>>& FightStatics::Moves() { return S().moves; }
std::map<std::string, std::shared_ptr<MoveGroup>, std::less<>>& FightStatics::Groups() {
  return S().groups;
}
std::map<std::string, std::shared_ptr<MoveData>, std::less<>>& FightStatics::MovesByName() {
  return S().byName;
}
std::vector<MoveOrderEntry>& FightStatics::Hints() { return S().hints; }
std::vector<std::shared_ptr<FightHandlerDef>>& FightStatics::Definitions() {
  return S().handlers;
}

void FightStatics::Reload() {
  Clear();
  try {
    FightDefinitionsLoader::Load(S().moves, S().groups, S().hints, S().handlers);
  } catch (...) {
    // Indexes whatever was loaded before the failure, so lookups by name agree with the list of
    // moves, then passes the error on.
    BuildIndex();
    throw;
  }
  BuildIndex();
  Log::Info("Fight definitions loaded: " + std::to_string(S().moves.size()) + " moves, " +
            std::to_string(S().groups.size()) + " groups, " + std::to_string(S().handlers.size()) +
            " handlers");
}

void FightStatics::ReloadFrom(const pugi::xml_document& document) {
  Clear();
  // The loader gets a copy of its own, so the caller's document stays unchanged.
  pugi::xml_document copy;
  copy.reset(document);
  try {
    FightDefinitionsLoader::LoadDocument(copy, S().moves, S().groups, S().hints, S().handlers);
  } catch (...) {
    BuildIndex();
    throw;
  }
  BuildIndex();
}

void FightStatics::Clear() {
  S().moves.clear();
  S().byName.clear();
  MoveData::ClearFrameCache();
  S().hints.clear();
  S().groups.clear();
  S().handlers.clear();
  MoveLookup::Clear();
  FightDefinitionsLoader::ReleaseNameMaps();
}

static_assert(std::string_view(ConfigLoader::kFightDefinitionsFile) == fight_names::kFileName,
              "the start-up names the document the loader reads");

// Only registers Reload; no definitions are loaded by this call.
void FightStatics::Install() { ConfigLoader::SetFightDefinitionsLoader(&FightStatics::Reload); }

// The map's transparent comparison takes the string_view as it is, without building a string. An
// unknown name gives null.
std::shared_ptr<MoveData> FightStatics::FindMove(std::string_view name) {
  auto it = S().byName.find(name);
  return it == S().byName.end() ? nullptr : it->second;
}

}  // namespace riposte
