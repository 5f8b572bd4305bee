#pragma once
// A small JSON file in the cache folder that says whether the previous run ended cleanly
// (went to the background or quit) and what the last two notable things were before it ended.
// A damaged or unreadable file counts as "unknown": the previous run is taken as abnormal and
// the file is made again. Written atomically.
#include <cstdint>
#include <string>

#include "foundation/json/json_node.h"
#include "platform/engine/behaviour.h"

namespace riposte {

class RunJournal : public engine::MonoBehaviour {
 public:
  static constexpr const char* kObjectName = "RunJournal";
  static constexpr const char* kFileName = "run_journal.json";
  static constexpr const char* kBackgroundKey = "background";
  static constexpr const char* kQuitKey = "quit";
  static constexpr const char* kEntriesKey = "entries";
  // A file longer than this is not read (taken as damaged).
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;

  static engine::Ref<RunJournal> Instance();
  // Null before the first Instance.
  static engine::Ref<RunJournal> Existing();
  // The file: the cache folder joined with the file name.
  static std::string FilePath();

  // The one-time start-up; later calls do nothing.
  void StartUp();
  bool started() const { return started_; }

  // Each adds one entry once started (the last two are kept); before that nothing.
  static void RecordRunStart();
  static void RecordObjectType(const std::string& className);
  static void RecordScreen(const std::string& text);
  static void RecordListScreen(const std::string& text);
  // The set-up's key ("" without one); a fight kind other than 0 counts.
  static void RecordFightStart(const std::string& setupKey, int fightKind);
  static void RecordRoundStart(const std::string& setupKey, int round);
  static void RecordStage(const std::string& text);
  static void RecordGameEvent(const std::string& text);

  void SetBackground(bool background);
  void MarkQuit();
  bool PreviousRunCrashed() const { return crashed_; }
  void ClearCrashed() { crashed_ = false; }
  int32_t fightCount() const { return fight_count_; }
  const JsonNode::Ptr& document() const { return document_; }

  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  std::string DumpState() const override;

  static void ResetForTests();

  // Adds one entry and saves (the record operations call it once started).
  void Add(const std::string& kind, const std::string& value);

 private:
  void Save();

  JsonNode::Ptr document_;
  bool crashed_ = false;
  int32_t fight_count_ = 0;
  bool started_ = false;
};

}  // namespace riposte
