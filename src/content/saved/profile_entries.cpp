/*
 * Wraps elements of the saved profile as objects: constructors given an element read its
 * attributes into fields, and the setters change field and element together, so the document needs
 * no separate write step. RunningStageRecord also holds a snapshot of the stage's step state, read
 * by the constructor if the child element exists, created by the first SaveStepState and dropped
 * by ClearStepState.
 */
#include "content/internal/saved/profile_entries.h"

#include "data/resource_name_helper.h"
#include "content/internal/saved/saved_names.h"
#include "data/xml_utils.h"
#include "platform/engine/ascii.h"

#include <string_view>

namespace riposte {
// The stage variables start in this state.
static_assert(std::string_view(names::saved::NoneWord) == "none");
namespace {

namespace nm_saved = names::saved;

void Write(pugi::xml_node element, const char* name, const std::string& value) {
  // Looked up first because append_attribute would add a second attribute of the same name. On an
  // empty node pugixml ignores the append and the set, so only the caller's field changes.
  pugi::xml_attribute attribute = element.attribute(name);
  if (!attribute) attribute = element.append_attribute(name);
  attribute.set_value(value.c_str());
}

std::string WithoutFolder(const std::string& text) {
  // Either separator counts, so "a/b\c" gives "c"; a text ending in one gives an empty name.
  const size_t slash = text.find_last_of("/\\");
  return slash == std::string::npos ? text : text.substr(slash + 1);
}

// A stage's short name qualified with the resource prefix.
std::string QualifiedStage(const std::string& short_name) {
  return ResourceNameHelper::Instance().ResolveName(short_name);
}

}  // namespace

AchievementEntry::AchievementEntry(pugi::xml_node element) : element_(element) {
  name_ = XmlUtils::GetString(element.attribute(nm_saved::NameAttribute), "");
  std::string done = XmlUtils::GetString(element.attribute(nm_saved::DoneAttribute), "");
  // Compared in lower case, so the stored casing does not matter; a text other than the two
  // accepted ones reads as not done.
  done = engine::ToLowerAscii(done);
  done_ = done == nm_saved::TrueWord || done == nm_saved::OneText;
}

void AchievementEntry::SetName(const std::string& name) {
  name_ = name;
  Write(element_, nm_saved::NameAttribute, name);
}

void AchievementEntry::SetDone(bool done) {
  done_ = done;
  Write(element_, nm_saved::DoneAttribute, done ? nm_saved::TrueWord : nm_saved::FalseWord);
}

ProfileValue::ProfileValue(std::string n, std::string v, int m)
    : value(std::move(v)), name(std::move(n)), mode(m) {}

ProfileValue::ProfileValue(pugi::xml_node e)
    : value(XmlUtils::GetString(e.attribute(nm_saved::ValueAttribute), "")),
      name(XmlUtils::GetString(e.attribute(nm_saved::NameAttribute), "")),
      element(e),
      mode(0) {}

RunningStageRecord::RunningStageRecord(pugi::xml_node element)
    : element_(element), stageFile_(nm_saved::DefaultStageName) {
  id_ = XmlUtils::GetString(element.attribute(nm_saved::StageIdAttribute), "");
  dataText_ = XmlUtils::GetString(element.attribute(nm_saved::StageDataAttribute), "");
  // For "stages/intro" the attribute becomes "intro", and stageFile_ holds what QualifiedStage
  // makes of "intro". Without the attribute it keeps the default name, which is not passed through
  // QualifiedStage.
  if (pugi::xml_attribute stage = element.attribute(nm_saved::StageFileAttribute)) {
    const std::string short_name = WithoutFolder(stage.value());
    stageFile_ = QualifiedStage(short_name);
    // An attribute that still carries a folder is rewritten to the short name.
    if (short_name != stage.value()) SetStageFile(stage.value());
  }
  counter_ = 0;
  if (pugi::xml_node state = element.child(nm_saved::StepStateElement)) {
    state_ = std::make_unique<StageSnapshot>(state);
  }
}

void RunningStageRecord::SetStageFile(const std::string& text) {
  const std::string short_name = WithoutFolder(text);
  Write(element_, nm_saved::StageFileAttribute, short_name);
  stageFile_ = QualifiedStage(short_name);
}

void RunningStageRecord::SaveStepState(const StageVariables& variables, int first, int second) {
  if (!state_) {
    pugi::xml_node child = element_.child(nm_saved::StepStateElement);
    if (!child) child = element_.append_child(nm_saved::StepStateElement);
    state_ = std::make_unique<StageSnapshot>(child);
  }
  state_->SetRootNumberB(second);
  state_->SetRootNumberA(first);
  state_->SetStageWord(variables.definitionName);
  state_->SetTextA(variables.text);
  state_->SetTextB(variables.secondText);
  state_->SetNumberA(variables.numberA);
  state_->SetNumberB(variables.numberB);
  state_->SetAmount(variables.amount);
}

void RunningStageRecord::ClearStepState() {
  if (pugi::xml_node child = element_.child(nm_saved::StepStateElement))
    element_.remove_child(child);
  // Dropped together with the child: a snapshot left behind would make the next SaveStepState skip
  // appending a new child.
  state_.reset();
}

}  // namespace riposte
