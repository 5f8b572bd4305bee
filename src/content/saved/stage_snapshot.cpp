#include "content/internal/saved/stage_snapshot.h"

#include "content/internal/saved/saved_names.h"
#include "data/xml_utils.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

namespace nm = names::saved;

pugi::xml_attribute Ensure(pugi::xml_node element, const char* name, const char* def) {
  pugi::xml_attribute attribute = element.attribute(name);
  if (!attribute) attribute = element.append_attribute(name);
  if (!attribute.value()[0] && def[0]) attribute.set_value(def);
  return attribute;
}

pugi::xml_node EnsureChild(pugi::xml_node element, const char* name) {
  pugi::xml_node child = element.child(name);
  return child ? child : element.append_child(name);
}

}  // namespace

StageSnapshot::StageSnapshot(pugi::xml_node element) : element_(element) {
  Ensure(element, nm::SnapshotRootAAttribute, nm::ZeroText);
  Ensure(element, nm::SnapshotRootBAttribute, nm::ZeroText);
  for (const char* name : nm::SnapshotTextElements) {
    Ensure(EnsureChild(element, name), nm::NameAttribute, "");
  }
  for (const char* name : nm::SnapshotNumberElements) {
    Ensure(EnsureChild(element, name), nm::ValueAttribute, nm::ZeroText);
  }
  Ensure(EnsureChild(element, nm::SnapshotAmountElement), nm::ValueAttribute, nm::ZeroText);

  auto text = [&](int i) {
    return XmlUtils::GetString(element.child(nm::SnapshotTextElements[i]).attribute(nm::NameAttribute), "");
  };
  auto number = [&](int i) {
    return XmlUtils::GetInt(element.child(nm::SnapshotNumberElements[i]).attribute(nm::ValueAttribute), 0);
  };
  stageWord_ = text(0);
  textA_ = text(1);
  textB_ = text(2);
  numberA_ = number(0);
  numberB_ = number(1);
  rootNumberA_ = XmlUtils::GetInt(element.attribute(nm::SnapshotRootAAttribute), 0);
  rootNumberB_ = XmlUtils::GetInt(element.attribute(nm::SnapshotRootBAttribute), 0);
  amount_ = XmlUtils::GetFloat(element.child(nm::SnapshotAmountElement).attribute(nm::ValueAttribute), 0.0f);
}

void StageSnapshot::SetText(int slot, std::string& field, const std::optional<std::string>& text) {
  field = text.value_or("");
  element_.child(nm::SnapshotTextElements[slot]).attribute(nm::NameAttribute).set_value(field.c_str());
}

void StageSnapshot::SetNumber(int slot, int& field, int value) {
  field = value;
  element_.child(nm::SnapshotNumberElements[slot])
      .attribute(nm::ValueAttribute)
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
void StageSnapshot::SetRootNumberA(int value) {
  rootNumberA_ = value;
  element_.attribute(nm::SnapshotRootAAttribute).set_value(std::to_string(value).c_str());
}
void StageSnapshot::SetRootNumberB(int value) {
  rootNumberB_ = value;
  element_.attribute(nm::SnapshotRootBAttribute).set_value(std::to_string(value).c_str());
}
void StageSnapshot::SetAmount(float value) {
  amount_ = value;
  element_.child(nm::SnapshotAmountElement)
      .attribute(nm::ValueAttribute)
      .set_value(engine::FormatFloat(value).c_str());
}

}  // namespace riposte
