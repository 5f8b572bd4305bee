#include "content/config/blinking_item.h"

#include "content/config/entry_names.h"
#include "data/xml_utils.h"

namespace riposte {
namespace {
namespace nm = names::entries;
}  // namespace

BlinkingItemDef::BlinkingItemDef(pugi::xml_node element, int value)
    : SidedFightModifier(6, value, element) {
  blinkMode_ = 3;
  AddEventType(1);
  Load(element);
}

void BlinkingItemDef::Load(pugi::xml_node element) {
  FightModifier::Load(element);
  const int start = XmlUtils::GetInt(element.attribute(nm::BlinkStartAttribute), 0);
  const int fade_in = XmlUtils::GetInt(element.attribute(nm::BlinkFadeInAttribute), 0);
  const int hold = XmlUtils::GetInt(element.attribute(nm::BlinkHoldAttribute), 0);
  const int fade_out = XmlUtils::GetInt(element.attribute(nm::BlinkFadeOutAttribute), 0);
  timing_.start = start;
  timing_.fadeInEnd = start + fade_in;
  timing_.holdEnd = timing_.fadeInEnd + hold;
  timing_.fadeOutEnd = timing_.holdEnd + fade_out;
  // A zero length gives an infinite rate; that phase is then never entered.
  fadeInRate_ = 255.0f / static_cast<float>(timing_.fadeInEnd - timing_.start);
  fadeOutRate_ = 255.0f / static_cast<float>(timing_.fadeOutEnd - timing_.holdEnd);
}

void BlinkingItemDef::Reset() {
  counter_ = 0;
  intensity_ = 0.0f;
}

void BlinkingItemDef::SetEnabled(bool flag) {
  SidedFightModifier::SetEnabled(flag);
  running_ = flag;
}

std::shared_ptr<BlinkingItemDef> BlinkingItemDef::CreateCopy() const {
  auto copy = std::make_shared<BlinkingItemDef>(GetSource().GetElement(), GetValue());
  copy->SetMember(IsMember());
  return copy;
}

FightModifierPtr BlinkingItemDef::Clone() const {
  return CreateCopy();
}

bool BlinkingItemDef::Tick() {
  const int n = counter_ + 1;
  counter_ = n;
  if (n <= timing_.start) {
    if (!running_) counter_ = 0;
    intensity_ = 0.0f;
  } else if (n <= timing_.fadeInEnd) {
    intensity_ = fadeInRate_ * static_cast<float>(n - timing_.start);
  } else if (n <= timing_.holdEnd) {
    intensity_ = 255.0f;
  } else if (n <= timing_.fadeOutEnd) {
    intensity_ = 255.0f - fadeOutRate_ * static_cast<float>(n - timing_.holdEnd);
  } else {
    counter_ = 0;
    intensity_ = 0.0f;
  }
  return true;
}

}  // namespace riposte
