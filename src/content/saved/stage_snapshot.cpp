/*
 * Keeps a handful of stage values in two places at once: as typed fields for reading and as
 * attributes under one XML element for saving. The constructor first completes the element, adding
 * what is missing, and only then fills the fields from it. After that each setter changes its
 * field and the matching attribute together, so the two stay equal. The setters look nodes up
 * without creating them and so depend on the constructor's repair. Only the tree in memory changes
 * here; writing it out is left to the caller.
 */
#include "content/internal/saved/stage_snapshot.h"

#include "content/internal/saved/saved_names.h"
#include "data/xml_utils.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

namespace nm_saved = names::saved;

// An attribute that exists but is empty also gets the default, so a number saved as "" becomes the
// zero text. With an empty default the attribute is only created, never changed.
pugi::xml_attribute Ensure(pugi::xml_node element, const char* name, const char* def) {
  pugi::xml_attribute attribute = element.attribute(name);
  if (!attribute) attribute = element.append_attribute(name);
  if (!attribute.value()[0] && def[0]) attribute.set_value(def);
  return attribute;
}

// With several children of the same name the first one is used, here and in the getters and
// setters below.
pugi::xml_node EnsureChild(pugi::xml_node element, const char* name) {
  pugi::xml_node child = element.child(name);
  return child ? child : element.append_child(name);
}

}  // namespace

StageSnapshot::StageSnapshot(pugi::xml_node element) : element_(element) {
  Ensure(element, nm_saved::SnapshotRootAAttribute, nm_saved::ZeroText);
  Ensure(element, nm_saved::SnapshotRootBAttribute, nm_saved::ZeroText);
  for (const char* name : nm_saved::SnapshotTextElements) {
    Ensure(EnsureChild(element, name), nm_saved::NameAttribute, "");
  }
  for (const char* name : nm_saved::SnapshotNumberElements) {
    Ensure(EnsureChild(element, name), nm_saved::ValueAttribute, nm_saved::ZeroText);
  }
  Ensure(EnsureChild(element, nm_saved::SnapshotAmountElement), nm_saved::ValueAttribute,
         nm_saved::ZeroText);

  // Both readers index the same name tables as the setters, so slot 0 here must stay slot 0 in
  // SetStageWord and SetNumberA. Reordering a table would swap saved values.
  auto text = [&](int i) {
    return XmlUtils::GetString(
        element.child(nm_saved::SnapshotTextElements[i]).attribute(nm_saved::NameAttribute), "");
  };
  auto number = [&](int i) {
    return XmlUtils::GetInt(
        element.child(nm_saved::SnapshotNumberElements[i]).attribute(nm_saved::ValueAttribute), 0);
  };
  stageWord_ = text(0);
  textA_ = text(1);
  textB_ = text(2);
  numberA_ = number(0);
  numberB_ = number(1);
  rootNumberA_ = XmlUtils::GetInt(element.attribute(nm_saved::SnapshotRootAAttribute), 0);
  rootNumberB_ = XmlUtils::GetInt(element.attribute(nm_saved::SnapshotRootBAttribute), 0);
  amount_ = XmlUtils::GetFloat(
      element.child(nm_saved::SnapshotAmountElement).attribute(nm_saved::ValueAttribute), 0.0f);
}

// No text and an empty text are stored alike, as "", so the difference is lost after this call.
void StageSnapshot::SetText(int slot, std::string& field, const std::optional<std::string>& text) {
  field = text.value_or("");
  element_.child(nm_saved::SnapshotTextElements[slot])
      .attribute(nm_saved::NameAttribute)
      .set_value(field.c_str());
}

void StageSnapshot::SetNumber(int slot, int& field, int value) {
  field = value;
  element_.child(nm_saved::SnapshotNumberElements[slot])
      .attribute(nm_saved::ValueAttribute)
      .set_value(std::to_string(value).c_str());
}

void StageSnapshot::SetStageWord(const std::optional<std::string>& text) {
  SetText(0, stageWord_, text);
}
void StageSnapshot::SetTextA(const std::optional<std::string>& text) {
  SetText(1, textA_, text);
}
void StageSnapshot::SetTextB(const std::optional<std::string>& text) {
  SetText(2, textB_, text);
}
void StageSnapshot::SetNumberA(int value) {
  SetNumber(0, numberA_, value);
}
void StageSnapshot::SetNumberB(int value) {
  SetNumber(1, numberB_, value);
}
// The two root numbers sit on the snapshot's own element instead of a child, so they bypass
// SetNumber and its slots.
void StageSnapshot::SetRootNumberA(int value) {
  rootNumberA_ = value;
  element_.attribute(nm_saved::SnapshotRootAAttribute).set_value(std::to_string(value).c_str());
}
void StageSnapshot::SetRootNumberB(int value) {
  rootNumberB_ = value;
  element_.attribute(nm_saved::SnapshotRootBAttribute).set_value(std::to_string(value).c_str());
}
void StageSnapshot::SetAmount(float value) {
  amount_ = value;
  element_.child(nm_saved::SnapshotAmountElement)
      .attribute(nm_saved::ValueAttribute)
      .set_value(engine::FormatFloat(value).c_str());
}

}  // namespace riposte
