/*
 * Keeps a small JSON file from which the next start learns how the last run ended. StartUp reads
 * the previous run's two flags, background and quit, then writes both as false, so a process that
 * dies in the foreground leaves them that way. Pausing and quitting set them through SetBackground
 * and MarkQuit. The static Record functions add short entries about what the run was doing; they
 * have no effect until a journal exists and StartUp has run. Every change rewrites the whole file.
 */
#include "ui/internal/windows/run_journal.h"

#include <fstream>
#include <sstream>

#include "base/file_paths.h"
#include "device/build_config.h"
#include "device/file_utils.h"
#include "foundation/json/json.h"
#include "foundation/log.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/game_object.h"

namespace riposte {
namespace {

// The one shared journal, empty until Instance makes it; Existing and the Record functions only
// look here and never create it.
engine::Ref<RunJournal>& Slot() {
  static engine::Ref<RunJournal> instance;
  return instance;
}

constexpr const char* kKindKey = "kind";
constexpr const char* kValueKey = "value";
constexpr const char* kFightsKey = "fights";
constexpr const char* kMiBKey = "freeMiB";
constexpr const char* kKiBKey = "freeKiB";
constexpr const char* kClassPrefix = "riposte::";
constexpr const char* kRoundSeparator = "/round ";

// A missing document, a missing member and a member that is not a boolean all read as false.
bool BoolMember(const JsonNode::Ptr& doc, const char* key) {
  if (!doc) return false;
  auto node = doc->Get(key);
  return node && node->IsBool() && node->GetBool();
}

void EnsureEntries(const JsonNode::Ptr& doc) {
  auto node = doc->Get(RunJournal::kEntriesKey);
  if (!node || !node->IsArray()) doc->Set(RunJournal::kEntriesKey, JsonArray::New());
}

// The text of the file, or nothing when it is missing, unreadable or too long.
std::optional<std::string> ReadJournal(const std::string& path, bool& exists) {
  std::ifstream in(path, std::ios::binary);
  exists = static_cast<bool>(in);
  if (!in) return std::nullopt;
  std::string text;
  char buffer[4096];
  // The last read usually comes up short and fails, so gcount decides whether a tail is left: 5000
  // bytes arrive as 4096 and then 904. The limit is tested after each block, so an oversized file
  // is given up early.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > RunJournal::kMaxFileBytes) return std::nullopt;
  }
  return text;
}

void Record(const std::string& kind, const std::string& value) {
  auto journal = Slot();
  if (journal && journal->started()) journal->Add(kind, value);
}

}  // namespace

engine::Ref<RunJournal> RunJournal::Existing() { return Slot(); }

engine::Ref<RunJournal> RunJournal::Instance() {
  if (Slot()) return Slot();
  auto object = engine::GameObject::Create(kObjectName);
  engine::Object::DontDestroyOnLoad(object);
  Slot() = object->AddComponent<RunJournal>();
  return Slot();
}

std::string RunJournal::FilePath() { return FilePaths::GetCacheFile1() + kFileName; }

void RunJournal::Start() { StartUp(); }

void RunJournal::StartUp() {
  // Start and a direct call both lead here; a second pass would read this run's own flags as if
  // they were the previous run's.
  if (started_) return;
  started_ = true;
  if (!document_) document_ = JsonObject::New();
  const std::string path = FilePath();
  bool exists = false;
  std::optional<std::string> text = ReadJournal(path, exists);
  // With no file, as on a first run, there is nothing to judge and crashed_ is left alone.
  if (exists) {
    JsonNode::Ptr loaded;
    if (text && !text->empty()) {
      try {
        loaded = Json::Parse(*text);
      } catch (const std::exception&) {
        loaded = nullptr;  // a damaged journal says nothing about the last run
      }
    }
    if (!loaded || !loaded->IsObject()) {
      loaded = JsonObject::New();
      loaded->Set(kEntriesKey, JsonArray::New());
      FileUtils::TryDelete(path);
    }
    document_ = loaded;
    // Either flag is enough for a normal end: a run that is killed while in the background had
    // already saved that flag as true.
    if (!BoolMember(document_, kBackgroundKey) && !BoolMember(document_, kQuitKey)) {
      Log::Warning("RunJournal: the previous run ended abnormally");
      FileUtils::TryDelete(path);
      crashed_ = true;
    }
  }
  // The old flags have been judged by now, so they can be overwritten for this run; a loaded
  // object may also lack its entries array.
  EnsureEntries(document_);
  document_->Set(kBackgroundKey, JsonNode::FromBool(false));
  document_->Set(kQuitKey, JsonNode::FromBool(false));
  Save();
  Add("start", "");
}

void RunJournal::Add(const std::string& kind, const std::string& value) {
  if (!document_) document_ = JsonObject::New();
  auto entry = JsonObject::New();
  entry->Set(kKindKey, JsonNode::FromString(kind));
  entry->Set(kValueKey, JsonNode::FromString(value));
  entry->Set(kFightsKey, JsonNode::FromInt(fight_count_));
  const int64_t free = BuildConfig::Device().FreeMemoryEstimate;
  // Both divisions drop the remainder: 3000000 bytes are stored as 2 MiB and 2929 KiB.
  entry->Set(kMiBKey, JsonNode::FromLong(free / 1048576));
  entry->Set(kKiBKey, JsonNode::FromLong(free / 1024));
  EnsureEntries(document_);
  auto entries = document_->Get(kEntriesKey);
  // The oldest entry makes room for the new one: [a, b] plus c becomes [b, c], so the file stays
  // short.
  if (entries->Count() >= 2) {
    auto next = JsonArray::New();
    const auto children = entries->Children();
    for (std::size_t i = 1; i < children.size(); ++i) next->Add(children[i]);
    next->Add(entry);
    document_->Set(kEntriesKey, next);
  } else {
    entries->Add(entry);
  }
  Save();
}

void RunJournal::Save() {
  const std::string path = FilePath();
  if (!document_) {
    FileUtils::TryDelete(path);
    return;
  }
  std::string error;
  // A failed write is only logged; the document stays in memory and the next Save writes it whole
  // again.
  if (!engine::WriteFileAtomic(path, document_->ToString(), &error)) {
    Log::Error("RunJournal: cannot write " + path + ": " + error);
  }
}

void RunJournal::RecordRunStart() { Record("start", ""); }

void RunJournal::RecordObjectType(const std::string& className) {
  std::string value = className;
  const std::string prefix = kClassPrefix;
  // The prefix is removed wherever it stands, not just at the front:
  // "riposte::List<riposte::Item>" becomes "List<Item>".
  for (std::size_t at = value.find(prefix); at != std::string::npos; at = value.find(prefix)) {
    value.erase(at, prefix.size());
  }
  Record("window", value);
}

void RunJournal::RecordScreen(const std::string& text) { Record("screen", text); }
void RunJournal::RecordListScreen(const std::string& text) { Record("list", text); }

void RunJournal::RecordFightStart(const std::string& setupKey, int fightKind) {
  auto journal = Slot();
  if (!journal || !journal->started()) return;
  // Counted before the entry is added, so the entry's fight number already includes this fight;
  // kind 0 is recorded but not counted.
  if (fightKind != 0) ++journal->fight_count_;
  journal->Add("fight", setupKey);
}

void RunJournal::RecordRoundStart(const std::string& setupKey, int round) {
  // Key "duel" and round 2 give "duel/round 2".
  Record("round", setupKey + kRoundSeparator + std::to_string(round));
}

void RunJournal::RecordStage(const std::string& text) { Record("stage", text); }
void RunJournal::RecordGameEvent(const std::string& text) { Record("game", text); }

void RunJournal::SetBackground(bool background) {
  if (!document_) document_ = JsonObject::New();
  document_->Set(kBackgroundKey, JsonNode::FromBool(background));
  Save();
}

void RunJournal::MarkQuit() {
  if (!document_) document_ = JsonObject::New();
  document_->Set(kQuitKey, JsonNode::FromBool(true));
  // A quit that follows a pause leaves just the quit flag set.
  document_->Set(kBackgroundKey, JsonNode::FromBool(false));
  Save();
}

void RunJournal::OnApplicationPause(bool paused) { SetBackground(paused); }
void RunJournal::OnApplicationQuit() { MarkQuit(); }

std::string RunJournal::DumpState() const {
  const int entries = document_ && document_->Get(kEntriesKey) ? document_->Get(kEntriesKey)->Count() : 0;
  return std::string(crashed_ ? "crashed" : "clean") + " entries=" + std::to_string(entries);
}

void RunJournal::ResetForTests() {
  // The object is destroyed first, while the slot still leads to it.
  if (Slot()) engine::Object::DestroyImmediate(Slot()->gameObject());
  Slot() = nullptr;
}

}  // namespace riposte
