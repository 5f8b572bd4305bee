/*
 * Compares template renderings with plain C++ arithmetic over the same random fighter values. Run
 * draws one FighterValueSet after another from a single generator. CheckSet copies the set onto a
 * fresh Fighter, exposes that fighter to an ItemDefinition through a view, and renders the eight
 * expressions, while Expected works out each answer from the set. The comparison is between texts,
 * so both sides must also agree in number format.
 */
#include "rules/selftest/value_template_self_test.h"

#include <exception>
#include <memory>

#include "content/items/item_definition.h"
#include "fight/controller/fighter_ops.h"
#include "fight/fighter/fighter.h"
#include "fight/fighter/fighter_definition_view.h"
#include "fight/loadout/fighter_loadout.h"
#include "foundation/text/parse_utils.h"
#include "foundation/text/string_utils.h"
#include "foundation/text/text_template.h"
#include "platform/engine/number_format.h"
#include "rules/selftest/check_texts.h"

namespace riposte {
namespace {

namespace ct = check_texts;

// Gives whole numbers from first up to but not including end, which must be greater than first.
// For -400 and 500 a draw of 1000 leaves 1000 % 900 = 100 and gives -300.
float FloatRange(SubtractiveGenerator& g, int32_t first, int32_t end) {
  return static_cast<float>(first + g.Next() % (end - first));
}
int32_t IntRange(SubtractiveGenerator& g, int32_t first, int32_t end) {
  return first + g.Next() % (end - first);
}
// Remainders 51 to 99 count as true, so exactly 50 is false.
bool Coin(SubtractiveGenerator& g) { return g.Next() % 100 > 50; }

// A float's text; a zero is written without its sign, as the template's arithmetic gives it.
std::string FloatText(float x) { return engine::FormatFloat(x + 0.0f); }

// What a value template's rendering reads as: a number text as it stands, an expression
// worked out.
std::string RenderedText(TextTemplate& text) {
  TextValue& value = text.Render(true);
  const std::string rendered = value.text.value_or(std::string());
  double number = 0.0;
  // A text such as "120" is returned untouched, while "100+2*5" is not a number and goes to
  // Evaluate.
  if (ParseUtils::TryParseDouble(std::string_view(rendered), number)) return rendered;
  return TextTemplate::Evaluate(rendered);
}

}  // namespace

// Each assignment takes one draw, so adding or dropping one shifts all later draws, in the
// following sets too, and the fixed seed then gives other sets. maxHealth is not drawn and keeps
// its 10000.
FighterValueSet::FighterValueSet(SubtractiveGenerator& draws) {
  health = FloatRange(draws, 0, 10000);
  stagger = FloatRange(draws, -400, 500);
  knockedDown = Coin(draws);
  knockdownTimer = Coin(draws);
  valueE = FloatRange(draws, 0, 150);
  charges = IntRange(draws, 0, 2);
  meterFill = static_cast<float>(IntRange(draws, 0, 2));
  damageFactor = FloatRange(draws, -10, 50);
  secondFactor = FloatRange(draws, -50, 150);
}

std::string ValueTemplateSelfTest::Expected(const FighterValueSet& s, int i) {
  const float charges = static_cast<float>(s.charges);
  // Case i must match entry i of kValueTemplateExpressions; the default takes the last one, 7.
  switch (i) {
    case 0:
      return FloatText(s.health);
    case 1:
      return FloatText(s.health + s.stagger * 2.0f);
    case 2:
      return engine::FormatInt(s.charges);
    case 3:
      return FloatText(s.meterFill);
    case 4:
      return FloatText(s.meterFill + charges);
    case 5:
      // The flags count as 1 or 0: with meterFill 1, charges 1, the timer flag set and knockedDown
      // clear, 1 * 1 + 1 * 0 = 1.
      return FloatText(s.meterFill * (s.knockdownTimer ? 1.0f : 0.0f) + charges * (s.knockedDown ? 1.0f : 0.0f));
    case 6:
      // Health 0, damageFactor -5, stagger 0 and secondFactor 3 give -0 - 0 = -0, which FloatText
      // turns into a plain 0.
      return FloatText(s.health * s.damageFactor - s.stagger * s.secondFactor);
    default:
      return FloatText(s.valueE * s.secondFactor - charges - s.health);
  }
}

bool ValueTemplateSelfTest::CheckSet(const FighterValueSet& set, std::string& lines) {
  auto loadout = std::make_shared<FighterLoadout>();
  loadout->maxHealth = set.maxHealth;
  auto fighter = std::make_shared<Fighter>(loadout);
  fighter->AttachTo(nullptr);
  fighter->SetHealth(set.health);
  fighter->AddStagger(set.stagger);
  fighter->SetKnockedDown(set.knockedDown);
  // The flag becomes a timer of 0 or -1, which check 5 expects to read as 1 or 0.
  fighter->knockdownTimer = set.knockdownTimer ? 0 : -1;
  fighter->SetDamageBonus(set.valueE);
  fighter->SetMeterCharges(set.charges);
  fighter->SetMeter(set.meterFill);
  fighter->SetDamageFactor(set.damageFactor);
  fighter_ops::SetSecondFactor(*fighter, set.secondFactor);

  FighterDefinitionView view(*fighter);
  ItemDefinition owner;
  owner.SetFighter(&view);
  bool passed = true;
  for (int i = 0; i < kChecks; ++i) {
    const std::string_view source = ct::kValueTemplateExpressions[static_cast<size_t>(i)];
    const std::string expected = Expected(set, i);
    try {
      TextTemplate text;
      owner.BindResolvers(text);
      text.Parse(source);
      const std::string actual = RenderedText(text);
      if (actual == expected) continue;
      // The loop goes on to the remaining expressions, so one failing set can report several
      // lines.
      passed = false;
      lines.append(ct::kValueTemplateMismatch).append(source).append(ct::kValueTemplateGave).append(actual);
      lines.append(ct::kValueTemplateExpected).append(expected).append(ct::kValueTemplateLineEnd);
    } catch (const std::exception& e) {
      passed = false;
      lines.append(ct::kValueTemplateMismatch).append(source).append(ct::kValueTemplateFailed).append(e.what());
      lines.append(ct::kValueTemplateLineEnd);
    }
  }
  // owner was given the address of view, a local, so the link is cut before both go.
  owner.SetFighter(nullptr);
  return passed;
}

std::string ValueTemplateSelfTest::Run() {
  lines_.clear();
  setsChecked_ = 0;
  failed_ = false;
  SubtractiveGenerator draws(kSeed);
  for (int32_t i = 0; i < kMaxSets && !failed_; ++i) {
    const FighterValueSet set(draws);
    ++setsChecked_;
    failed_ = !CheckSet(set, lines_);
  }
  StringUtils::RemoveSeparators(lines_);
  DebugDialog::Assert(failed_, std::string(ct::kValueTemplateTitle), lines_);
  return std::string(ct::kValueTemplateResult) +
         std::string(failed_ ? ct::kValueTemplateFailedWord : ct::kValueTemplatePassed);
}

}  // namespace riposte
