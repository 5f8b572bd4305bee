/*
 * Mirrors two kinds of save-tree element in memory: a fight record with counts, times and seeds,
 * and the state of one entry. Constructors fill in defaults and parse the attributes once; getters
 * then answer from members, and setters write the member and the attribute together. The record's
 * elapsed times are snapshots, so the matching update call has to come before HasWaited or
 * ReseedIfStale is asked. Renewal runs through Reseed, which draws both seeds, stamps the second
 * time and requests a save.
 */
#include "profile/progress_record.h"

#include <limits>

#include "data/xml_ext.h"
#include "data/xml_utils.h"
#include "foundation/random/random_utils.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"

namespace riposte {
namespace {

// An attribute with empty text counts as absent, so both cases receive the same default or the
// same "not set" flag.
bool MissingOrEmpty(pugi::xml_node element, const char* name) {
  const pugi::xml_attribute attribute = element.attribute(name);
  return !attribute || attribute.value()[0] == '\0';
}

void AddDefault(pugi::xml_node element, const char* name, const char* text) {
  XmlExt::GetOrAddAttribute(element, name).set_value(text);
}

void ProgressRecordSetText(pugi::xml_node element, const char* name, const std::string& text) {
  XmlExt::GetOrAddAttribute(element, name).set_value(text.c_str());
}

}  // namespace

ProgressRecord::ProgressRecord(pugi::xml_node element) : element_(element) {
  if (MissingOrEmpty(element_, kExtraAttribute)) AddDefault(element_, kExtraAttribute, kDefaultExtraText);
  if (MissingOrEmpty(element_, kKeyAttribute)) AddDefault(element_, kKeyAttribute, kDefaultKeyText);
  // Seeds are left out of this list: a record that was never seeded carries no seed attributes,
  // and both read as 0 below.
  for (const char* name : {kOpenAttribute, kCompleteAttribute, kModeOpenAttribute, kModeCompleteAttribute,
                           kTallyAttribute, kSpareAttribute, kFirstTimeAttribute, kSecondTimeAttribute,
                           kLevelAttribute}) {
    if (MissingOrEmpty(element_, name)) AddDefault(element_, name, "0");
  }
  key_ = XmlUtils::GetString(element_.attribute(kKeyAttribute));
  extra_ = XmlUtils::GetInt(element_.attribute(kExtraAttribute), 0);
  open_count_ = XmlUtils::GetInt(element_.attribute(kOpenAttribute), 0);
  complete_count_ = XmlUtils::GetInt(element_.attribute(kCompleteAttribute), 0);
  mode_open_count_ = XmlUtils::GetInt(element_.attribute(kModeOpenAttribute), 0);
  mode_complete_count_ = XmlUtils::GetInt(element_.attribute(kModeCompleteAttribute), 0);
  first_time_ = XmlUtils::GetLong(element_.attribute(kFirstTimeAttribute), 0);
  second_time_ = XmlUtils::GetLong(element_.attribute(kSecondTimeAttribute), 0);
  tally_ = XmlUtils::GetInt(element_.attribute(kTallyAttribute), 0);
  level_ = XmlUtils::GetInt(element_.attribute(kLevelAttribute), 0);
  seed_b_ = XmlUtils::GetInt(element_.attribute(kSeedBAttribute), 0);
  seed_a_ = XmlUtils::GetInt(element_.attribute(kSeedAAttribute), 0);
  // One non-zero seed is enough; a pair of zeros counts as unseeded.
  has_seeds_ = seed_a_ != 0 || seed_b_ != 0;
  // The streak has no attribute, so it starts again at 0 whenever a record is built from its
  // element.
  complete_streak_ = 0;
}

// Takes 64 bits so that the 32-bit counts and the 64-bit times share one path to the attribute.
void ProgressRecord::WriteInt(const char* name, std::int64_t value) {
  ProgressRecordSetText(element_, name, engine::FormatInt(value));
}

std::string ProgressRecord::GetKeySecond() const {
  return TwoPartKey(key_).GetSecond();
}

void ProgressRecord::SetCompleteCount(std::int32_t value) {
  complete_count_ = value;
  WriteInt(kCompleteAttribute, value);
}
void ProgressRecord::SetOpenCount(std::int32_t value) {
  open_count_ = value;
  WriteInt(kOpenAttribute, value);
}
void ProgressRecord::SetFirstTime(std::int64_t value) {
  first_time_ = value;
  WriteInt(kFirstTimeAttribute, value);
}
void ProgressRecord::SetLevel(std::int32_t value) {
  level_ = value;
  WriteInt(kLevelAttribute, value);
}
void ProgressRecord::SetExtra(std::int32_t value) {
  extra_ = value;
  WriteInt(kExtraAttribute, value);
}
void ProgressRecord::SetModeOpenCount(std::int32_t value) {
  mode_open_count_ = value;
  WriteInt(kModeOpenAttribute, value);
}
void ProgressRecord::SetModeCompleteCount(std::int32_t value) {
  mode_complete_count_ = value;
  WriteInt(kModeCompleteAttribute, value);
}
void ProgressRecord::SetTally(std::int32_t value) {
  tally_ = value;
  WriteInt(kTallyAttribute, value);
}
void ProgressRecord::SetSecondTime(std::int64_t value) {
  second_time_ = value;
  WriteInt(kSecondTimeAttribute, value);
}
void ProgressRecord::SetSeedB(std::int32_t value) {
  seed_b_ = value;
  WriteInt(kSeedBAttribute, value);
}
void ProgressRecord::SetSeedA(std::int32_t value) {
  seed_a_ = value;
  WriteInt(kSeedAAttribute, value);
  // Told last, when the member and the attribute already hold the new seed, so a set-up that asks
  // Seed() during the reroll gets the new value.
  if (setup_) setup_->RerollChoices();
}
void ProgressRecord::SetKey(const std::string& keyText) {
  key_ = keyText;
  ProgressRecordSetText(element_, kKeyAttribute, key_);
}

namespace {

// Counts stop at the largest value: a wrap would turn a long record into a negative one.
std::int32_t OneMore(std::int32_t count) {
  return count == std::numeric_limits<std::int32_t>::max() ? count : count + 1;
}

}  // namespace

void ProgressRecord::AddModeOpen() { SetModeOpenCount(OneMore(mode_open_count_)); }
void ProgressRecord::AddModeComplete() { SetModeCompleteCount(OneMore(mode_complete_count_)); }
void ProgressRecord::AddTally() { SetTally(OneMore(tally_)); }

// Opening clears the streak, so it counts completions since the last opening: open, complete,
// complete gives 2, and the next opening brings it back to 0.
void ProgressRecord::MarkOpened() {
  SetOpenCount(OneMore(open_count_));
  complete_streak_ = 0;
}

void ProgressRecord::MarkCompleted() {
  SetCompleteCount(OneMore(complete_count_));
  complete_streak_ = OneMore(complete_streak_);
}

// A start time of 0 or less means none was recorded and gives -1. With a start of 200 and now at
// 500 the result is 300. The value does not advance until the next call.
void ProgressRecord::UpdateFirstElapsed(std::int64_t now) {
  first_elapsed_ = first_time_ <= 0 ? -1 : now - first_time_;
}
void ProgressRecord::UpdateSecondElapsed(std::int64_t now) {
  second_elapsed_ = second_time_ <= 0 ? -1 : now - second_time_;
}

// No recorded start counts as having waited, which is also the answer before the first
// UpdateFirstElapsed. The limit is inclusive: 300 elapsed satisfies a duration of 300, 299 does
// not.
bool ProgressRecord::HasWaited(std::int64_t duration) const {
  return first_elapsed_ < 0 || first_elapsed_ >= duration;
}

void ProgressRecord::Reseed() {
  // Seed B goes first because SetSeedA makes the linked set-up reroll, and by then both seeds have
  // to be new.
  SetSeedB(RandomUtils::Next(2147483647));
  SetSeedA(RandomUtils::Next(2147483647));
  has_seeds_ = true;
  SetSecondTime(GameData::GetClock());
  // Without a current profile the new values still stand in the element, but no save is requested.
  if (const auto& profile = GameData::Profile()) profile->RequestSave(false);
}

bool ProgressRecord::ReseedIfStale(std::int64_t duration) {
  // An elapsed value of -1, meaning no second time, counts as stale. The member starts at 0, so
  // before the first UpdateSecondElapsed a positive duration gives false. Reseed stamps the time
  // but leaves the elapsed value alone, so update it again before the next check.
  if (second_elapsed_ != -1 && second_elapsed_ < duration) return false;
  Reseed();
  return true;
}

bool ProgressRecord::TryRenew(std::int32_t target) {
  // With a target of 5, a mark of 3 is refused, while 5 or -1 reseeds. Success leaves the mark at
  // -1, so later calls renew for any target until SetExtra stores another value.
  if (extra_ < target && extra_ != -1) return false;
  Reseed();
  SetExtra(-1);
  return true;
}

// --- EntryState ---

EntryState::EntryState(pugi::xml_node element) : element_(element) {
  // Only the key and the lock are created when missing. The mark, seeds, run count and position
  // get an attribute once their setter is first called.
  if (MissingOrEmpty(element_, kKeyAttribute)) AddDefault(element_, kKeyAttribute, "");
  if (MissingOrEmpty(element_, kLockedAttribute)) AddDefault(element_, kLockedAttribute, "0");
  locked_ = XmlUtils::ParseBool(element_.attribute(kLockedAttribute), false);
  marked_ = XmlUtils::ParseBool(element_.attribute(kMarkedAttribute), false);
  key_ = TwoPartKey(XmlUtils::GetString(element_.attribute(kKeyAttribute)));
  // Presence is kept apart from the value, so a saved seed of "0" differs from a seed that was
  // never set, although both getters return 0.
  has_seed_b_ = !MissingOrEmpty(element_, kSeedBAttribute);
  has_seed_a_ = !MissingOrEmpty(element_, kSeedAAttribute);
  if (has_seed_b_) seed_b_ = XmlUtils::GetLong(element_.attribute(kSeedBAttribute), 0);
  if (has_seed_a_) seed_a_ = XmlUtils::GetLong(element_.attribute(kSeedAAttribute), 0);
  run_count_ = XmlUtils::GetInt(element_.attribute(kRunCountAttribute), 0);
  has_position_ = !MissingOrEmpty(element_, kPositionAttribute);
  // Without a saved position the member keeps its initial 1, so callers need HasPosition to tell
  // that from a stored 1.
  if (has_position_) position_ = XmlUtils::GetInt(element_.attribute(kPositionAttribute), 0);
}

void EntryState::WriteText(const char* name, const std::string& text) {
  ProgressRecordSetText(element_, name, text);
}

void EntryState::SetLocked(bool value) {
  locked_ = value;
  WriteText(kLockedAttribute, value ? "1" : "0");
}
void EntryState::SetMarked(bool value) {
  marked_ = value;
  WriteText(kMarkedAttribute, value ? "1" : "0");
}
void EntryState::SetKey(const TwoPartKey& key) {
  key_ = key;
  // Stored in the key's own text form, which the constructor turns back into a TwoPartKey at the
  // next load.
  WriteText(kKeyAttribute, key_.ToString());
}
void EntryState::SetSeedA(std::int64_t value) {
  seed_a_ = value;
  // Raised with the value so that HasSeedA gives the same answer now as after a reload, even for a
  // seed of 0. SetSeedB and SetPosition do the same for their flags.
  has_seed_a_ = true;
  WriteText(kSeedAAttribute, engine::FormatInt(value));
}
void EntryState::SetSeedB(std::int64_t value) {
  seed_b_ = value;
  has_seed_b_ = true;
  WriteText(kSeedBAttribute, engine::FormatInt(value));
}
void EntryState::SetRunCount(std::int32_t value) {
  run_count_ = value;
  WriteText(kRunCountAttribute, engine::FormatInt(value));
}
void EntryState::SetPosition(std::int32_t value) {
  position_ = value;
  has_position_ = true;
  WriteText(kPositionAttribute, engine::FormatInt(value));
}

}  // namespace riposte
