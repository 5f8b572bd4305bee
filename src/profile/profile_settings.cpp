/*
 * Holds a few player settings as cached members, each paired with a handle to an attribute in the
 * saved user element. Load binds the handles and fills the members; after that the saving setters
 * update member and attribute together and ask the owner for a save. The language list has to be
 * set before Load, which checks the saved language against it. The skip flag stays outside this
 * path: it lives in memory and raises an event.
 */
#include "profile/profile_settings.h"

#include <algorithm>

#include "data/xml_utils.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "storage/stored_data.h"

namespace riposte {

namespace {

// Returns a handle that stays bound to the element, so later setters can write through it without
// another lookup by name. An attribute added here has empty text, which the callers read as their
// default.
pugi::xml_attribute Find(pugi::xml_node user, const char* name) {
  pugi::xml_attribute a = user.attribute(name);
  return a ? a : user.append_attribute(name);
}

constexpr const char* kTrue = "true";
constexpr const char* kFalse = "false";

}  // namespace

int ProfileSettings::ReadTutorialWord(std::string_view word) {
  for (int i = 0; i < 7; ++i) {
    // The index maps to steps of ten starting at -10: "intro" (0) gives -10, "second" (2) gives
    // 10, "done" (6) gives 50. An unknown word gives -20, below all of these, so
    // AdvanceTutorialState accepts any real state after it.
    if (word == kTutorialWords[i]) return i * 10 - 10;
  }
  return kNoTutorialState;
}

const char* ProfileSettings::TutorialWord(int state) {
  // Guards the array index below. A state such as 25 is stored as the default word, which reads
  // back as kNoTutorialState.
  if (state < -10 || state > 50 || state % 10 != 0) return kTutorialDefaultWord;
  return kTutorialWords[(state + 10) / 10];
}

void ProfileSettings::Load(pugi::xml_node user) {
  // With no element the handles stay empty, and pugixml ignores writes to an empty attribute, so
  // setters then change memory alone.
  if (!user) return;
  language_attr_ = user.attribute(kLanguageAttribute);
  if (!language_attr_) {
    language_attr_ = user.append_attribute(kLanguageAttribute);
    language_attr_.set_value(languages_.empty() ? "" : languages_.front().c_str());
  }
  language_ = language_attr_.value();
  // A saved code that is no longer configured is replaced in memory by the first language; the
  // attribute keeps its old text until SetLanguage writes another.
  if (!languages_.empty() && std::find(languages_.begin(), languages_.end(), language_) == languages_.end()) {
    language_ = languages_.front();
  }
  tutorial_attr_ = Find(user, kTutorialAttribute);
  tutorial_ = ReadTutorialWord(tutorial_attr_.value());
  message_attr_ = Find(user, kMessageAttribute);
  message_ = XmlUtils::ParseBool(message_attr_, false);
  inventory_attr_ = Find(user, kInventoryAttribute);
  inventory_ = XmlUtils::ParseBool(inventory_attr_, false);
  hints_attr_ = Find(user, kHintsAttribute);
  hints_ = XmlUtils::GetInt(hints_attr_, 0);
  reward_taken_attr_ = Find(user, kRewardTakenAttribute);
  reward_taken_ = XmlUtils::ParseBool(reward_taken_attr_, false);
  values_granted_attr_ = Find(user, kValuesGrantedAttribute);
  values_granted_ = XmlUtils::ParseBool(values_granted_attr_, false);
}

void ProfileSettings::RequestSave() {
  if (owner_) owner_->RequestSave(false);
}

void ProfileSettings::SetLanguage(const std::string& code) {
  if (code == language_) return;
  language_ = code;
  language_attr_.set_value(code.c_str());
  RequestSave();
}

bool ProfileSettings::ResetLanguage() {
  if (languages_.empty()) {
    // The language stays as it is rather than becoming empty.
    Log::Error("No languages are configured; the language is kept");
  } else {
    SetLanguage(languages_.back());
  }
  // Set even when the list is empty or the language did not change: it records the call, not a
  // change.
  language_was_reset_ = true;
  return OnLanguageReset ? OnLanguageReset() : true;
}

void ProfileSettings::AdvanceTutorialState(int state) {
  // An equal state passes, so repeating the current one writes and sends it again.
  if (state < tutorial_) return;
  SetTutorialState(state, false);
}

// Has no order check, so unlike AdvanceTutorialState it can move the state backwards.
void ProfileSettings::SetTutorialState(int state, bool force) {
  tutorial_ = state;
  tutorial_attr_.set_value(TutorialWord(state));
  RequestSave();
  if (sender_) sender_(state, force);
}

void ProfileSettings::SetMessageFlag(bool value) {
  if (value == message_) return;
  message_ = value;
  message_attr_.set_value(value ? kTrue : kFalse);
  RequestSave();
}

void ProfileSettings::SetShownHints(int32_t value) {
  hints_ = value;
  hints_attr_.set_value(engine::FormatInt(value).c_str());
  RequestSave();
}

void ProfileSettings::SetSkipped(bool skipped) {
  // Compared before the flag is overwritten, so a repeated true raises nothing. The flag is stored
  // before the event, so handlers already see IsSkipped as true.
  const bool raise = skipped && !skipped_;
  skipped_ = skipped;
  if (raise) Skipped.Invoke();
}

void ProfileSettings::SetRewardTaken(bool value) {
  reward_taken_ = value;
  reward_taken_attr_.set_value(value ? kTrue : kFalse);
  RequestSave();
}

void ProfileSettings::SetValuesGranted(bool value) {
  values_granted_ = value;
  values_granted_attr_.set_value(value ? kTrue : kFalse);
  RequestSave();
}

void ProfileSettings::SetInventoryFlag(bool value) {
  inventory_ = value;
  inventory_attr_.set_value(value ? kTrue : kFalse);
  RequestSave();
}

}  // namespace riposte
