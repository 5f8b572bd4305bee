// The saved progress of a queued or running quest stage: an element of the stage record with
// the resume screen and the step index, and six children holding the variables' snapshot.
#include <pugixml.hpp>

#include "platform/engine/number_format.h"
#include "profile/player_profile.h"
#include "profile/profile_value_names.h"

namespace riposte {
namespace {

constexpr const char* kProgress = "progress";
constexpr const char* kScreen = "screen";
constexpr const char* kStep = "step";
constexpr const char* kTextValue = "text";
constexpr const char* kNumberValue = "value";
constexpr const char* kDefault = "0";
// Children in their order: first text, second text, item key, first int, second int, float.
constexpr const char* kChildren[6] = {"text1", "text2", "item", "int1", "int2", "number"};

// Indexes 0 to 2 of kChildren keep their value in the "text" attribute, 3 to 5 in "value".
// Reordering kChildren means changing this test, the values array in SaveProgress and the fixed
// indexes in GetProgress.
bool IsText(int i) { return i < 3; }

pugi::xml_node ChildAt(pugi::xml_node progress, int i) { return progress.child(kChildren[i]); }

// Reuses an attribute that is there, so saving repeatedly does not pile up duplicates.
void Set(pugi::xml_node node, const char* name, const std::string& value) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) a = node.append_attribute(name);
  a.set_value(value.c_str());
}

// A missing attribute or a text that does not parse reads as 0, so damaged numbers do not stop a
// resume.
std::int32_t ReadInt(const pugi::xml_attribute& a) {
  std::int32_t v = 0;
  if (!a || !engine::TryParseInt32(a.value(), engine::NumberStyles::Integer, v)) return 0;
  return v;
}

}  // namespace

// The name is kept in memory even when the record has no element to write it to.
void StageRecord::SetFile(const std::string& file) {
  file_ = file;
  if (element_) Set(element_, profile_value_names::kFile, file);
}

bool StageRecord::HasProgress() const { return element_ && element_.child(kProgress); }

// Removes every progress child, not just the first, so HasProgress is false afterwards.
void StageRecord::ClearProgress() {
  if (!element_) return;
  while (pugi::xml_node p = element_.child(kProgress)) element_.remove_child(p);
}

// Overwrites an existing progress element in place and adds only the children it lacks. It changes
// the tree and asks for no save itself.
void StageRecord::SaveProgress(const Progress& progress) {
  if (!element_) return;
  pugi::xml_node p = element_.child(kProgress);
  if (!p) p = element_.append_child(kProgress);
  Set(p, kScreen, engine::FormatInt(progress.screen));
  Set(p, kStep, engine::FormatInt(progress.stepIndex));
  // The order must be that of kChildren, since the loop pairs the two by index.
  const std::string values[6] = {progress.text1, progress.text2, progress.itemKey,
                                 engine::FormatInt(progress.int1), engine::FormatInt(progress.int2),
                                 engine::FormatFloat(progress.number)};
  for (int i = 0; i < 6; ++i) {
    pugi::xml_node c = ChildAt(p, i);
    if (!c) c = p.append_child(kChildren[i]);
    Set(c, IsText(i) ? kTextValue : kNumberValue, values[i]);
  }
}

// Reading can change the tree: an entry holding only screen "4" gains step "0" and all six
// children, and the result has screen 4, zeros and empty texts.
std::optional<StageRecord::Progress> StageRecord::GetProgress() {
  if (!element_) return std::nullopt;
  pugi::xml_node p = element_.child(kProgress);
  if (!p) return std::nullopt;
  // Complete a truncated entry first, in its order.
  if (!p.attribute(kScreen)) Set(p, kScreen, kDefault);
  if (!p.attribute(kStep)) Set(p, kStep, kDefault);
  for (int i = 0; i < 6; ++i) {
    pugi::xml_node c = ChildAt(p, i);
    // Only a missing child is filled in. One that is present without its attribute stays as it is
    // and reads as empty text or 0 below.
    if (!c) {
      c = p.append_child(kChildren[i]);
      Set(c, IsText(i) ? kTextValue : kNumberValue, IsText(i) ? "" : kDefault);
    }
  }
  Progress out;
  out.screen = ReadInt(p.attribute(kScreen));
  out.stepIndex = ReadInt(p.attribute(kStep));
  // A null pugixml attribute gives an empty string from value(), not a null pointer, so the
  // assignment to a std::string holds.
  out.text1 = ChildAt(p, 0).attribute(kTextValue).value();
  out.text2 = ChildAt(p, 1).attribute(kTextValue).value();
  out.itemKey = ChildAt(p, 2).attribute(kTextValue).value();
  out.int1 = ReadInt(ChildAt(p, 3).attribute(kNumberValue));
  out.int2 = ReadInt(ChildAt(p, 4).attribute(kNumberValue));
  float f = 0.0f;
  if (!engine::TryParseFloat(ChildAt(p, 5).attribute(kNumberValue).value(), engine::NumberStyles::Float, f)) f = 0.0f;
  out.number = f;
  return out;
}

}  // namespace riposte
