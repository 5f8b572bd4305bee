/*
 * Builds one entry key twice, as placeholders in the template text and as plain text in KeyText,
 * so that the rendered count can be compared with the one looked up directly.
 */
#include "rules/selftest/entry_number_case.h"

#include <memory>

#include "core/util/template_text.h"
#include "core/selftest/self_test_suite.h"
#include "fight/setup/fight_setup.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"

namespace riposte {

std::string EntryNumberCase::TemplateText() {
  // The key's pieces must keep the order KeyText uses; draws 3 and 17 make "selftest3|entry17" in
  // both.
  return std::string("?entry[") + kKeyFirst + "$1$" + kKeySecond + "$2$].count";
}

void EntryNumberCase::GenerateArguments() {
  AddValue(RangeInt(1, 7));
  AddValue(RangeInt(1, 24));
}

std::string EntryNumberCase::KeyText() const {
  return kKeyFirst + engine::FormatInt(GetInt(1)) + kKeySecond + engine::FormatInt(GetInt(2));
}

std::string EntryNumberCase::GetExpected() const {
  const FightSetupPtr setup = GameData::FindByKeyText(KeyText());
  if (!setup) return kTemplateNoEntry;
  // A set-up without progress counts as 0, unlike a missing set-up, which gives the no-entry text.
  const int32_t n = setup->progress ? setup->progress->Count() : 0;
  return kCountBefore + engine::FormatInt(n) + kCountAfter;
}

void EntryNumberCase::Register() {
  TemplateSelfTest::RegisterCase("entryNumber", [] { return std::make_unique<EntryNumberCase>(); });
}

}  // namespace riposte
