#include "data/conditions.h"

#include <stdexcept>

#include "data/xml_ext.h"
#include "data/xml_names.h"
#include "foundation/text/parse_utils.h"
#include "foundation/text/text_template.h"

namespace riposte {
namespace {

class PlainHost : public TemplateHost {};

std::optional<std::string> BoundText(const pugi::xml_node& element, const char* attribute) {
  const pugi::xml_attribute a = element.attribute(attribute);
  if (XmlExt::IsEmpty(a)) return std::nullopt;
  return std::string(a.value());
}

}  // namespace

void DefRecord::LoadCommon(const pugi::xml_node& element) {
  const std::string side = XmlExt::GetString(element, ConditionNames::kSideAttribute);
  if (side.empty() || side == ConditionNames::kFirstSideText) {
    side_ = 1;
  } else if (side == ConditionNames::kSecondSideText) {
    side_ = 2;
  } else {
    side_ = 0;
  }
  flag_ = XmlExt::GetInt(element, ConditionNames::kFlagAttribute, 0) != 0;
}

const ConditionFighter& DefRecord::SideFighter(const ConditionFighter& fighter) const {
  if (side_ == 1) return fighter;
  if (side_ == 2 && fighter.GetOpponent()) return *fighter.GetOpponent();
  throw std::logic_error("A condition's side selects no fighter");
}

void ValueRange::Load(const pugi::xml_node& element, TemplateHost* host) {
  host_ = host;
  lower_ = BoundText(element, XmlNames::kPairFirstAttribute);
  upper_ = BoundText(element, XmlNames::kPairSecondAttribute);
}

float ValueRange::Evaluate(const std::string& source) const {
  PlainHost plain;
  TextBuilder result;
  TextTemplate::Format(host_ ? *host_ : plain, source, result, true);
  if (result.text.empty()) return static_cast<float>(result.number);
  return ParseUtils::ParseFloat(result.text);
}

bool ValueRange::Contains(float value) const {
  if (lower_ && value < Evaluate(*lower_)) return false;
  if (upper_ && value > Evaluate(*upper_)) return false;
  return true;
}

void CounterRangeCondition::Load(const pugi::xml_node& element, TemplateHost* host) {
  LoadCommon(element);
  range_.Load(element, host);
  counter_name_ = XmlExt::GetString(element, ConditionNames::kCounterAttribute);
}

bool CounterRangeCondition::Evaluate(const ConditionFighter& fighter) const {
  const ConditionFighter& f = SideFighter(fighter);
  int counter = 0;
  if (counter_name_ == ConditionNames::kMeterChargesName) {
    counter = f.GetMeterCharges();
  } else if (counter_name_ == ConditionNames::kSecondCounterName) {
    counter = f.GetSecondCharges();
  } else {
    return false;
  }
  return range_.Contains(static_cast<float>(counter));
}

void MoveFrameCondition::Load(const pugi::xml_node& element, TemplateHost* host) {
  LoadCommon(element);
  move_name_ = XmlExt::GetString(element, XmlNames::kIdAttribute);
  range_.Load(element, host);
}

bool MoveFrameCondition::Evaluate(const ConditionFighter& fighter) const {
  const ConditionFighter& f = SideFighter(fighter);
  const ConditionMove* move = f.GetCurrentMove();
  if (!move || !move->MatchesName(move_name_)) return false;
  return range_.Contains(static_cast<float>(f.GetCurrentFrame()));
}

void ListMatchCondition::Load(const pugi::xml_node& element) {
  first = XmlExt::GetString(element, ConditionNames::kMatchFirstAttribute);
  second = XmlExt::GetString(element, ConditionNames::kMatchSecondAttribute);
  identifier = XmlExt::GetString(element, XmlNames::kIdAttribute);
}

bool ListMatchCondition::Evaluate(const ListMatchContext& context) const {
  if (!context.active) return negate();
  const auto matches = [](const std::string& want, const std::string& have) {
    return want.empty() || want == have;
  };
  for (const ListMatchEntry& entry : context.entries) {
    if (matches(first, entry.first) && matches(second, entry.second) &&
        matches(identifier, entry.identifier)) {
      return !negate();
    }
  }
  return negate();
}

}  // namespace riposte
