#pragma once
// The saved progress of one fight set-up and the saved state of one typed entry, each bound to
// its element of the save tree: the constructor reads the attributes and creates the missing
// ones, each setter writes its attribute at once. Only Reseed asks the profile for a save; every
// other caller asks the profile itself. Main thread.
#include <cstdint>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "content/rules/text_key.h"
#include "fight/setup/fight_setup.h"

namespace riposte {

class MapNode;

class ProgressRecord : public SetupProgress {
 public:
  // Attribute names; the key attribute is the keyed elements' "name".
  static constexpr const char* kElement = "record";
  static constexpr const char* kKeyAttribute = "name";
  static constexpr const char* kExtraAttribute = "extra";
  static constexpr const char* kOpenAttribute = "opened";
  static constexpr const char* kCompleteAttribute = "completed";
  static constexpr const char* kModeOpenAttribute = "modeOpened";
  static constexpr const char* kModeCompleteAttribute = "modeCompleted";
  static constexpr const char* kTallyAttribute = "tally";
  static constexpr const char* kSpareAttribute = "spare";
  static constexpr const char* kFirstTimeAttribute = "firstTime";
  static constexpr const char* kSecondTimeAttribute = "secondTime";
  static constexpr const char* kLevelAttribute = "level";
  static constexpr const char* kSeedAAttribute = "seedA";
  static constexpr const char* kSeedBAttribute = "seedB";
  static constexpr const char* kDefaultKeyText = "||";
  static constexpr const char* kDefaultExtraText = "0";

  explicit ProgressRecord(pugi::xml_node element);

  pugi::xml_node GetElement() const { return element_; }
  std::int32_t GetCompleteCount() const { return complete_count_; }
  std::int32_t GetOpenCount() const { return open_count_; }
  std::int64_t GetFirstTime() const { return first_time_; }
  std::int32_t GetLevel() const { return level_; }
  std::int32_t GetExtra() const { return extra_; }
  std::int32_t GetModeOpenCount() const { return mode_open_count_; }
  std::int32_t GetModeCompleteCount() const { return mode_complete_count_; }
  std::int32_t GetCompleteStreak() const { return complete_streak_; }
  std::int32_t GetTally() const { return tally_; }
  std::int32_t GetSeedB() const { return seed_b_; }
  std::int32_t GetSeedA() const { return seed_a_; }
  bool HasSeeds() const { return has_seeds_; }
  std::int64_t GetSecondTime() const { return second_time_; }
  std::int64_t GetFirstElapsed() const { return first_elapsed_; }
  std::int64_t GetSecondElapsed() const { return second_elapsed_; }
  const std::string& GetKeyText() const { return key_; }
  // The second part of the key.
  std::string GetKeySecond() const;

  void SetCompleteCount(std::int32_t value);
  void SetOpenCount(std::int32_t value);
  void SetFirstTime(std::int64_t value);
  void SetLevel(std::int32_t value);
  void SetExtra(std::int32_t value);
  void SetModeOpenCount(std::int32_t value);
  void SetModeCompleteCount(std::int32_t value);
  void SetTally(std::int32_t value);
  void SetSecondTime(std::int64_t value);
  // Both add their attribute when missing; SetSeedA tells the linked set-up.
  void SetSeedB(std::int32_t value);
  void SetSeedA(std::int32_t value);
  void SetKey(const std::string& keyText);

  void AddModeOpen();
  void AddModeComplete();
  void AddTally();
  void MarkOpened();
  void MarkCompleted();

  void UpdateFirstElapsed(std::int64_t now);
  void UpdateSecondElapsed(std::int64_t now);
  bool HasWaited(std::int64_t duration) const;
  // Two new seeds from the shared generator, the second time stamped with the game clock, then a
  // deferred save of the current profile.
  void Reseed();
  bool ReseedIfStale(std::int64_t duration);

  // The set-up this record belongs to (not owned); told when SeedA changes.
  FightSetup* GetSetup() const { return setup_; }
  void SetSetup(FightSetup* setup) { setup_ = setup; }

  // What the set-up asks of its progress: the open count, the first seed, and a renewal that
  // reseeds unless the renewal mark (kept in Extra) is below the target and not -1.
  std::int32_t Count() const override { return open_count_; }
  std::int32_t Seed() const override { return seed_a_; }
  bool TryRenew(std::int32_t target) override;

 private:
  void WriteInt(const char* name, std::int64_t value);

  pugi::xml_node element_;
  FightSetup* setup_ = nullptr;
  std::int32_t complete_count_ = 0;
  std::int32_t open_count_ = 0;
  std::int64_t first_time_ = 0;
  std::int32_t level_ = 0;
  std::int32_t extra_ = 0;
  std::int32_t mode_open_count_ = 0;
  std::int32_t mode_complete_count_ = 0;
  std::int32_t complete_streak_ = 0;
  std::int32_t tally_ = 0;
  std::int32_t seed_b_ = 0;
  std::int32_t seed_a_ = 0;
  bool has_seeds_ = false;
  std::int64_t second_time_ = 0;
  std::int64_t first_elapsed_ = -1;
  std::int64_t second_elapsed_ = 0;
  std::string key_;
};

using ProgressRecordPtr = std::shared_ptr<ProgressRecord>;
using FightRecord = ProgressRecord;

class EntryState {
 public:
  static constexpr const char* kElement = "entry";
  static constexpr const char* kKeyAttribute = "name";
  static constexpr const char* kLockedAttribute = "locked";
  static constexpr const char* kMarkedAttribute = "marked";
  static constexpr const char* kSeedAAttribute = ProgressRecord::kSeedAAttribute;
  static constexpr const char* kSeedBAttribute = ProgressRecord::kSeedBAttribute;
  static constexpr const char* kRunCountAttribute = "runs";
  static constexpr const char* kPositionAttribute = "position";

  explicit EntryState(pugi::xml_node element);

  pugi::xml_node GetElement() const { return element_; }
  bool IsLocked() const { return locked_; }
  bool IsMarked() const { return marked_; }
  bool IsGenerated() const { return generated_; }
  void SetGenerated(bool value) { generated_ = value; }
  const TwoPartKey& GetKey() const { return key_; }
  std::int64_t GetSeedA() const { return seed_a_; }
  std::int64_t GetSeedB() const { return seed_b_; }
  std::int32_t GetRunCount() const { return run_count_; }
  bool HasSeedA() const { return has_seed_a_; }
  bool HasSeedB() const { return has_seed_b_; }
  bool HasPosition() const { return has_position_; }
  std::int32_t GetPosition() const { return position_; }

  void SetLocked(bool value);
  void SetMarked(bool value);
  void SetKey(const TwoPartKey& key);
  void SetSeedA(std::int64_t value);
  void SetSeedB(std::int64_t value);
  void SetRunCount(std::int32_t value);
  void SetPosition(std::int32_t value);

  // The typed entry this state belongs to (not owned); none at load.
  MapNode* GetEntry() const { return entry_; }
  void SetEntry(MapNode* entry) { entry_ = entry; }

 private:
  void WriteText(const char* name, const std::string& text);

  pugi::xml_node element_;
  MapNode* entry_ = nullptr;
  bool locked_ = false;
  bool marked_ = false;
  bool generated_ = false;
  TwoPartKey key_;
  std::int64_t seed_a_ = 0;
  std::int64_t seed_b_ = 0;
  std::int32_t run_count_ = 0;
  bool has_seed_a_ = false;
  bool has_seed_b_ = false;
  bool has_position_ = false;
  std::int32_t position_ = 1;
};

using EntryStatePtr = std::shared_ptr<EntryState>;

}  // namespace riposte
