// The named functions of the template context: each turns a subject (mostly the call's first
// argument) and a property word into a text.
#include <algorithm>
#include <cmath>

#include "core/util/template_text.h"
#include "device/build_config.h"
#include "foundation/diagnostic_switches.h"
#include "foundation/log.h"
#include "foundation/text/parse_utils.h"
#include "foundation/text/string_utils.h"
#include "platform/engine/number_format.h"
#include "platform/engine/text_format.h"
#include "platform/engine/time.h"
#include "ui/templates/template_context.h"
#include "ui/internal/templates/template_word_index.h"
#include "ui/internal/templates/template_words.h"

namespace riposte {

namespace tw_template_words = template_words;

namespace {

// Written out as ordinary digits when there is no next level or price, so a template receives this
// number rather than an empty value.
constexpr int64_t kNoLevel = 2147483647;

// The game's source; none: one info line for the process, and the caller writes nothing.
TemplateGameSource* Source() {
  TemplateGameSource* source = TemplateContext::GameSource();
  if (!source) {
    static bool told = false;
    if (!told) {
      told = true;
      Log::Info("Template functions: no game source installed, nothing written");
    }
  }
  return source;
}

// The writers set only the text. That field is optional, so writing an empty string still counts
// as a value, unlike returning without a write; several functions below depend on the difference.
void Write(TextValue& out, std::string text) { out.text = std::move(text); }
void WriteInt(TextValue& out, int64_t value) { out.text = TemplateContext::FormatInt(value); }
void WriteFlag(TextValue& out, bool on) {
  out.text = std::string(on ? tw_template_words::kTrueText : tw_template_words::kFalseText);
}
void WriteNumber(TextValue& out, double value) { out.text = TemplateContext::FormatNumber(value); }

// Logs and leaves the output untouched. It returns void so that switch cases can report and leave
// in one statement.
void ReportProperty(std::string_view function, std::string_view property) {
  Log::Error(engine::Format("Template function {0}: unknown property '{1}'", function, property));
}

// A missing argument reads as an empty text, so callers need no check on the argument count.
std::string ArgText(const TemplateCall& call, size_t index) {
  return index < call.args.size() ? call.args[index].text : std::string();
}

// Splits at '|': the parts in order (one part for a text without '|').
std::vector<std::string_view> SplitBar(std::string_view text) {
  // The parts are views into the caller's text, which must outlive them. Callers index part 0
  // without a check, relying on there being at least one part.
  std::vector<std::string_view> parts;
  StringUtils::ForEachPart(text, '|', [&](std::string_view part) { parts.push_back(part); });
  return parts;
}

// Adds to the escape count instead of replacing it, so escapes already recorded on this value are
// kept.
std::string WithEscapes(std::string_view text, TextValue& out) {
  int32_t count = 0;
  std::string formatted = TextFormatter::Format(text, count);
  out.escapeCount += count;
  return formatted;
}

}  // namespace

// The case numbers are 1-based positions in the function name table, so inserting a name in the
// middle of that table would redirect every function after it. Arithmetic and string operations go
// to the shared text engine with this context as host; the rest go to the functions below.
void TemplateContext::OnCall(TemplateResolveArgs& args) {
  if (!args.call) return;
  TemplateCall& call = *args.call;
  // The root call is the engine's own and not a named function; without this exit it would be
  // looked up in the table.
  if (call.name == TextTemplate::kRootName) return;
  TextValue& out = args.value;
  using F = TemplateFunctions;
  switch (FunctionIndex(call.name)) {
    case 1: F::FightValue(call, out); return;
    case 2: F::ProfileValue(call, out); return;
    case 3: F::ProductValue(*this, call, out); return;
    case 4: F::PlayerValue(call, out); return;
    case 5:
      TextTemplate::ApplyMathOp(this, call, out, static_cast<int32_t>(TemplateMathOp::RandomRange));
      return;
    case 6:
    case 12: F::OwnedItemValue(call, out); return;
    case 7: F::InventoryCount(call, out); return;
    case 8: F::EntryValue(call, out); return;
    case 9: F::OptionsVersion(call, out); return;
    case 10: F::SettingsVersion(call, out); return;
    case 11: F::AppValue(call, out); return;
    case 13: F::ProfileNumber(call, out); return;
    case 14:
      TextTemplate::ApplyMathOp(this, call, out, static_cast<int32_t>(TemplateMathOp::Subtract));
      return;
    case 15:
      TextTemplate::ApplyMathOp(this, call, out, static_cast<int32_t>(TemplateMathOp::Add));
      return;
    case 16:
      TextTemplate::ApplyMathOp(this, call, out, static_cast<int32_t>(TemplateMathOp::Multiply));
      return;
    case 17:
      TextTemplate::ApplyMathOp(this, call, out, static_cast<int32_t>(TemplateMathOp::Divide));
      return;
    case 18:
      TextTemplate::ApplyMathOp(this, call, out, static_cast<int32_t>(TemplateMathOp::IntDivide));
      return;
    case 19:
      TextTemplate::ApplyMathOp(this, call, out, static_cast<int32_t>(TemplateMathOp::Modulo));
      return;
    case 20: TextTemplate::ApplyStringOp(this, call, out, 1); return;
    case 21: TextTemplate::ApplyStringOp(this, call, out, 2); return;
    case 22: F::ServiceValue(call, out); return;
    case 23: F::TimerValue(call, out); return;
    case 24: F::StubFlag(call, out); return;
    case 25: F::RegistryValue(*this, call, out); return;
    case 26: F::RequirementSum(call, out); return;
    case 27: F::ProfileSetValue(call, out); return;
    case 28: F::EmptyValue(call, out); return;
    case 29: F::TutorialValue(call, out); return;
    case 30: F::ItemViewValue(call, out); return;
    // Known names that write nothing. They need their own cases, or the default branch would log
    // them as unknown functions.
    case 31:
    case 39: return;
    case 32: F::GiftValue(call, out); return;
    case 33: F::HintValue(call, out); return;
    case 34: F::ContentItemValue(call, out); return;
    // The four input functions share one body and differ only in the selector passed first.
    case 35: F::InputValue(1, call, out); return;
    case 36: F::InputValue(2, call, out); return;
    case 37: F::InputValue(3, call, out); return;
    case 38: F::InputValue(4, call, out); return;
    case 40: F::ConstantValue(call, out); return;
    default: {
      std::string message(tw_template_words::kUnknownFunctionPrefix);
      message.append(call.name);
      Log::Error(message);
      // In debug mode the same message is also handed to the template trace, besides the log.
      if (DiagnosticSwitches::DebugMode()) TemplateText::SetTraceText(message);
      return;
    }
  }
}

void TemplateFunctions::FightValue(TemplateCall& call, TextValue& out) {
  static const TemplateWordIndex index(tw_template_words::kFightProperties);
  TemplateGameSource* source = Source();
  if (!source) return;
  // The first argument is the fight's key. An unknown key is logged at info level and leaves the
  // output unwritten, before the property word is even looked at.
  const std::string& key = call.GetFirstArg();
  const std::optional<TemplateFightRecord> fight = source->FindFight(key);
  if (!fight) {
    Log::Info(engine::Format("Template fight value: no fight '{0}'", key));
    return;
  }
  const TemplateFightRecord& f = *fight;
  const int32_t p = index.Find(call.suffix);
  // Two runs of six properties map onto the slot arrays. Property 15 reads slotItemIds[2] and
  // property 21 reads slotItemLevels[2], the level for the same slot. The ranges have to match the
  // word table, since the index is not checked against the array size.
  if (p >= 13 && p <= 18) return Write(out, f.slotItemIds[static_cast<size_t>(p - 13)]);
  if (p >= 19 && p <= 24) return WriteInt(out, f.slotItemLevels[static_cast<size_t>(p - 19)]);
  switch (p) {
    case 1: return Write(out, f.keyText);
    case 2:
    case 3:
    // Properties 2, 3 and 4 read key parts 0, 1 and 2.
    case 4: return Write(out, f.keyParts[static_cast<size_t>(p - 2)]);
    case 5: return WriteInt(out, f.amountA);
    case 6: return WriteInt(out, f.amountB);
    case 7: return Write(out, f.kindName);
    // The progress fields count only when the record says it has progress; otherwise 0 is written,
    // so templates can still compare the result as a number.
    case 8: return WriteInt(out, f.hasProgress ? f.progressCount : 0);
    case 9: return WriteInt(out, f.hasProgress ? f.progressSecond : 0);
    // Remaining time is clamped, so a fight whose time has run out shows 0 and not a negative
    // number.
    case 10: return WriteInt(out, f.hasProgress ? std::max<int64_t>(0, f.timeLeft) : 0);
    case 11: return WriteNumber(out, f.rating);
    case 12: return Write(out, f.opponentName);
    case 25: return WriteFlag(out, f.hasRequirements);
    case 26: return WriteFlag(out, f.meetsRequirements);
    case 27: return WriteInt(out, f.hasProgress ? f.progressLong : 0);
    case 28: return WriteInt(out, f.hasProgress ? f.progressThird : 0);
    case 29: return WriteInt(out, f.level);
    default: return ReportProperty(call.name, call.suffix);
  }
}

void TemplateFunctions::ProfileValue(TemplateCall& call, TextValue& out) {
  static const TemplateWordIndex index(tw_template_words::kProfileProperties);
  TemplateGameSource* source = Source();
  if (!source) return;
  const std::optional<TemplateProfileRecord> profile = source->Profile();
  // Without a profile nothing is written, and an unknown property is not reported either, because
  // the look-up comes later.
  if (!profile) return;
  const int32_t p = index.Find(call.suffix);
  // The first seven properties are passed on by name: the table's own word is the key given to the
  // source. Property 3, for instance, asks for the word at table index 2. A value the source lacks
  // stays unwritten.
  if (p >= 1 && p <= 7) {
    if (auto value = source->ProfileRecordValue(
            tw_template_words::kProfileProperties[static_cast<size_t>(p - 1)])) {
      Write(out, std::move(*value));
    }
    return;
  }
  switch (p) {
    case 8: return WriteInt(out, profile->balanceA);
    case 9: return WriteInt(out, profile->balanceB);
    case 10: return WriteInt(out, profile->protectedInt);
    case 11: return WriteInt(out, profile->cappedValue);
    case 12: return Write(out, profile->settingsText);
    case 13: return Write(out, profile->textA);
    case 14: return Write(out, profile->keyA);
    case 15: return Write(out, profile->keyB);
    case 16: return WriteFlag(out, profile->connected);
    default: return ReportProperty(call.name, call.suffix);
  }
}

// An upgrade is looked for only when the item is owned and both its time and its second integer
// are positive. It asks for the source directly, so a missing source is not logged here. texts[0]
// serves as the item's id in both look-ups.
std::optional<TemplateItemDef> TemplateFunctions::FindUpgrade(const TemplateItemDef& definition) {
  TemplateGameSource* source = TemplateContext::GameSource();
  if (!source) return std::nullopt;
  const std::optional<TemplateOwnedItem> owned = source->FindOwnedItem(definition.texts[0]);
  if (!owned || owned->time <= 0 || owned->secondInt <= 0) return std::nullopt;
  return source->FindNextLevel(definition.texts[0]);
}

// Currency 0 selects priceA and any other value priceB. A price of 0 or less counts as no price:
// with priceA at 0 the caller gets 2147483647, while a price of 250 is returned as it is.
int64_t TemplateFunctions::UpgradePrice(const std::optional<TemplateItemDef>& next,
                                        int32_t currency) {
  if (next) {
    const int64_t price = currency == 0 ? next->priceA : next->priceB;
    if (price > 0) return price;
    Log::Info(engine::Format("Template upgrade price: no {0} price for '{1}'",
                             currency == 0 ? tw_template_words::kGems : tw_template_words::kCoins,
                             next->texts[0]));
  } else {
    Log::Info("Template upgrade price: no next level");
  }
  return kNoLevel;
}

// Unlike the price, the amount is returned unchecked, so a zero or negative amount reaches the
// template as it stands.
int64_t TemplateFunctions::UpgradeAmount(const std::optional<TemplateItemDef>& next) {
  if (next) return next->amounts[0];
  Log::Info("Template upgrade amount: no next level");
  return kNoLevel;
}

int64_t TemplateFunctions::UpgradeLevel(const std::optional<TemplateItemDef>& next) {
  if (next) return next->level;
  // A missing level is logged as an error, whereas a missing price or amount is only an info line.
  Log::Error("Template upgrade level: no next level");
  return kNoLevel;
}

void TemplateFunctions::ProductValue(TemplateContext& context, TemplateCall& call,
                                     TextValue& out) {
  (void)context;
  static const TemplateWordIndex index(tw_template_words::kProductProperties);
  TemplateGameSource* source = Source();
  if (!source) return;
  // The first argument is the catalog id. An item not in the catalog writes nothing and logs
  // nothing here.
  const std::optional<TemplateItemDef> found = source->FindCatalogItem(call.GetFirstArg());
  if (!found) return;
  const TemplateItemDef& d = *found;
  const int32_t p = index.Find(call.suffix);
  switch (p) {
    case 1: return WriteInt(out, d.priceA);
    case 2: return WriteInt(out, d.priceB);
    case 3: return WriteInt(out, d.amounts[0]);
    case 4: return WriteInt(out, d.amounts[1]);
    case 5: return WriteInt(out, d.intValue);
    case 6: {
      // The flag of an item that is not owned stays unwritten, while the count in the next case
      // falls back to 0.
      const auto owned = source->FindOwnedItem(d.texts[0]);
      if (owned) WriteFlag(out, owned->flag);
      return;
    }
    case 7: {
      const auto owned = source->FindOwnedItem(d.texts[0]);
      return WriteInt(out, owned ? owned->count : 0);
    }
    // Each upgrade property runs its own search for the next level, then reads one field from it.
    // A missing upgrade still writes a value, the 2147483647 marker.
    case 8: return WriteInt(out, UpgradePrice(FindUpgrade(d), 0));
    case 9: return WriteInt(out, UpgradePrice(FindUpgrade(d), 1));
    case 10: return WriteInt(out, UpgradeAmount(FindUpgrade(d)));
    case 11: return WriteInt(out, UpgradeLevel(FindUpgrade(d)));
    case 12: return Write(out, d.texts[2]);
    case 13: return Write(out, d.texts[3]);
    case 14: {
      // All conditions must hold: not excluded, offered, and either no unlock key or one the
      // source does not call unknown. The key is tested for emptiness first, so the source is not
      // asked about an empty one.
      const std::string& unlock = d.texts[4];
      return WriteFlag(out, !d.excluded && d.offerFlag &&
                                (unlock.empty() || !source->IsUnknownKey(unlock)));
    }
    case 15: {
      std::string text = d.texts[5];
      // A text beginning with a digit gets the description prefix before formatting, so "12"
      // becomes the prefix followed by 12; other texts and empty ones pass unchanged. The
      // emptiness test must come first, since front() on an empty string is undefined.
      if (!text.empty() && text.front() >= '0' && text.front() <= '9') {
        text.insert(0, tw_template_words::kDescriptionPrefix);
      }
      // WithEscapes records its escape count on the output while producing the text, and Write
      // then sets only the text, so the count survives.
      return Write(out, WithEscapes(text, out));
    }
    case 16: return WriteInt(out, d.amounts[2]);
    case 17: return WriteInt(out, d.amounts[3]);
    case 18: return Write(out, d.texts[1]);
    case 19: return Write(out, d.texts[4]);
    default: return ReportProperty(call.name, call.suffix);
  }
}

void TemplateFunctions::PlayerValue(TemplateCall& call, TextValue& out) {
  static const TemplateWordIndex index(tw_template_words::kPlayerProperties);
  TemplateGameSource* source = Source();
  if (!source) return;
  const std::string& id = call.GetFirstArg();
  switch (index.Find(call.suffix)) {
    case 1: return WriteFlag(out, source->IsPlayerListed(id));
    case 2: return WriteFlag(out, source->HasPlayerEntry(id));
    case 3: {
      // A player whose name is not cached still gets a visible text, the placeholder, and the miss
      // is logged as an error.
      if (auto name = source->CachedPlayerName(id)) return Write(out, std::move(*name));
      Log::Error(engine::Format("Template player value: no cached player '{0}'", id));
      return Write(out, std::string(tw_template_words::kPlayerPlaceholder));
    }
    default: return ReportProperty(call.name, call.suffix);
  }
}

void TemplateFunctions::OwnedItemValue(TemplateCall& call, TextValue& out) {
  static const TemplateWordIndex index(tw_template_words::kOwnedItemProperties);
  TemplateGameSource* source = Source();
  if (!source) return;
  // The argument may carry a second field after a bar: "sword|blue" looks up "sword" and gives
  // "blue" as property 5. Without a bar the extra text is empty, and parts beyond the second are
  // ignored.
  const std::vector<std::string_view> parts = SplitBar(call.GetFirstArg());
  const std::string id(parts[0]);
  const std::string extra(parts.size() > 1 ? parts[1] : std::string_view());
  const std::optional<TemplateOwnedItem> owned = source->FindOwnedItem(id);
  // An owned item's own definition is preferred; the catalog is asked only when the item is not
  // owned. Descriptive texts therefore also work for items the player does not have.
  const std::optional<TemplateItemDef> definition =
      owned ? std::optional<TemplateItemDef>(owned->definition) : source->FindCatalogItem(id);
  // With no definition from either place the text is empty, which still counts as a written value.
  auto text = [&](size_t i) { return definition ? definition->texts[i] : std::string(); };
  switch (index.Find(call.suffix)) {
    case 1: return Write(out, text(2));
    case 2: return Write(out, text(0));
    case 3: return WriteInt(out, owned ? owned->level : 0);
    // The item's time is compared with the source's clock: time 1000 at clock 940 gives 60, and at
    // clock 1010 the result is clamped to 0. An item that is not owned gives 0 as well.
    case 4: return WriteInt(out, owned ? std::max<int64_t>(0, owned->time - source->Clock()) : 0);
    case 5: return Write(out, extra);
    case 6: return Write(out, text(6));
    default: return ReportProperty(call.name, call.suffix);
  }
}

void TemplateFunctions::InventoryCount(TemplateCall& call, TextValue& out) {
  // Any property other than the count is ignored without a log line, unlike in the functions that
  // report unknown words.
  if (call.suffix != tw_template_words::kCount) return;
  TemplateGameSource* source = Source();
  if (!source) return;
  // A count the source cannot give leaves the output unwritten; a count of zero is written as 0.
  if (const auto count = source->CountItems(call.GetFirstArg())) WriteInt(out, *count);
}

void TemplateFunctions::EntryValue(TemplateCall& call, TextValue& out) {
  static const TemplateWordIndex index(tw_template_words::kEntryProperties);
  TemplateGameSource* source = Source();
  if (!source) return;
  const std::string& key = call.GetFirstArg();
  const std::optional<TemplateEntryRecord> entry = source->FindEntry(key);
  const int32_t property = index.Find(call.suffix);
  // The count says "none" for a missing entry; the other properties report it.
  if (!entry && property != 6) Log::Error(engine::Format("Template entry value: no entry '{0}'", key));
  switch (property) {
    // True needs both a known entry and its presence in the profile; the profile is not asked when
    // the entry is missing.
    case 1: return WriteFlag(out, entry && source->ProfileHasEntry(key));
    // False only when the entry has a sub-record whose integer is 0. A missing entry or one
    // without a sub-record gives true.
    case 2: return WriteFlag(out, !entry || !entry->hasSubRecord || entry->subInt != 0);
    case 3: return Write(out, entry ? entry->id : std::string());
    case 4:
      // A missing entry still gets a kind name, the one the source gives for the missing-entry
      // kind.
      return Write(
          out, entry ? entry->typeName : source->KindName(tw_template_words::kMissingEntryKind));
    case 5:
      return Write(out, entry && entry->definitionText ? *entry->definitionText : std::string());
    case 6:
      // Uses a dedicated text for a missing entry, so templates can tell it from an entry that has
      // no sub-record, which gives 0.
      if (!entry) return Write(out, kTemplateNoEntry);
      return WriteInt(out, entry->hasSubRecord ? entry->subInt : 0);
    default: return ReportProperty(call.name, call.suffix);
  }
}

namespace {

// Shared by the options and settings versions, so both accept the same property words; the callers
// differ only in which version they fetch.
void WriteVersion(const TemplateVersion& v, TemplateCall& call, TextValue& out) {
  static const TemplateWordIndex index(tw_template_words::kVersionProperties);
  switch (index.Find(call.suffix)) {
    case 1: return WriteInt(out, v.major);
    case 2: return WriteInt(out, v.minor);
    case 3: return WriteInt(out, v.build);
    case 4: return WriteInt(out, v.revision);
    default: return ReportProperty(call.name, call.suffix);
  }
}

// Modes -1 and 1 share a word, 0 has its own, and every other number gets the third word, so no
// mode leaves the text empty.
std::string_view ModeName(int32_t mode) {
  if (mode == -1 || mode == 1) return tw_template_words::kModeWordOne;
  if (mode == 0) return tw_template_words::kModeWordZero;
  return tw_template_words::kModeWordOther;
}

}  // namespace

void TemplateFunctions::OptionsVersion(TemplateCall& call, TextValue& out) {
  if (TemplateGameSource* source = Source()) WriteVersion(source->OptionsVersion(), call, out);
}

void TemplateFunctions::SettingsVersion(TemplateCall& call, TextValue& out) {
  if (TemplateGameSource* source = Source()) WriteVersion(source->SettingsVersion(), call, out);
}

void TemplateFunctions::AppValue(TemplateCall& call, TextValue& out) {
  static const TemplateWordIndex index(tw_template_words::kAppProperties);
  TemplateGameSource* source = Source();
  if (!source) return;
  // The record is needed for every property, including those answered by the build configuration,
  // the clock or a constant; without it nothing is written.
  const std::optional<TemplateBuildRecord> build = source->Build();
  if (!build) return;
  const TemplateBuildRecord& b = *build;
  const int32_t p = index.Find(call.suffix);
  switch (p) {
    case 1:
      return Write(out, std::string(b.platformFlag ? tw_template_words::kPlatformFlagSet
                                                   : tw_template_words::kPlatformFlagClear));
    // The two mode properties come in reverse field order: property 2 reads buildModeB and
    // property 3 reads buildModeA.
    case 2: return Write(out, std::string(ModeName(b.buildModeB)));
    case 3: return Write(out, std::string(ModeName(b.buildModeA)));
    case 4: return Write(out, b.texts[0]);
    case 5: return Write(out, b.texts[1]);
    // The text indices are not in property order either: property 6 reads texts[3] and property 7
    // reads texts[2].
    case 6: return Write(out, b.texts[3]);
    case 7: return Write(out, b.texts[2]);
    case 8: return Write(out, b.texts[4]);
    case 9: return WriteInt(out, b.buildCount);
    case 10: return WriteInt(out, b.buildSize);
    case 11: return WriteInt(out, b.valueA);
    case 12: return WriteInt(out, b.valueB);
    case 13: return Write(out, b.platformServiceValue.value_or(std::string()));
    // These are known words with a constant answer. Dropping a case would send its word to the
    // default, which logs an error and writes nothing.
    case 14: case 15: case 16: case 21: case 22: case 24: case 25: case 26: case 27:
      return WriteInt(out, 0);
    case 17: return WriteFlag(out, BuildConfig::IsReleaseBuild());
    case 18: return WriteFlag(out, BuildConfig::IsDebugBuildKind());
    case 19: return WriteFlag(out, BuildConfig::IsBuildKindTwo());
    case 20: return WriteFlag(out, BuildConfig::IsBuildKindThree());
    case 23: return WriteInt(out, 1);
    case 28: return WriteInt(out, source->Clock());
    case 29: return WriteInt(out, engine::Time::frameCount());
    case 30: return Write(out, WithEscapes(b.configText, out));
    case 31: return WriteFlag(out, b.profileFlagA);
    case 32: return Write(out, WithEscapes(b.configRecordTexts[0], out));
    case 33: return Write(out, WithEscapes(b.configRecordTexts[1], out));
    case 34: return WriteFlag(out, b.purchaseFlag);
    case 35: return WriteFlag(out, b.online);
    case 36: return Write(out, b.qualityName);
    // Integer division toward zero, written as a number.
    case 37: return WriteNumber(out, static_cast<double>(b.buildSize / 1024));
    case 38: return WriteFlag(out, b.previousRunCrashed);
    default: return ReportProperty(call.name, call.suffix);
  }
}

// The property word itself is the profile attribute's name, so there is no word table and no
// unknown-property report.
void TemplateFunctions::ProfileNumber(TemplateCall& call, TextValue& out) {
  TemplateGameSource* source = Source();
  if (!source) return;
  const std::optional<std::string> text = source->ProfileAttribute(call.suffix);
  if (!text) return;
  // Three outcomes stay apart: an absent attribute writes nothing, an empty one writes 0, and a
  // text that is no number throws. The exception leaves this function, so code that renders
  // templates has to be ready for it.
  if (text->empty()) return WriteInt(out, 0);
  double value = 0;
  if (!ParseUtils::TryParseDouble(*text, value)) {
    throw TemplateError(engine::Format("Profile attribute '{0}' is no number: '{1}'", call.suffix,
                                       *text));
  }
  // Written back from the parsed number, not copied, so the attribute's original spelling is not
  // kept: "1.50" comes out as 1.5.
  WriteNumber(out, value);
}

void TemplateFunctions::ServiceValue(TemplateCall& call, TextValue& out) {
  static const TemplateWordIndex index(tw_template_words::kServiceProperties);
  TemplateGameSource* source = Source();
  if (!source) return;
  const std::optional<TemplateServiceRecord> state = source->ServiceState();
  // With no service state the output stays unwritten, even for an unknown property.
  if (!state) return;
  switch (index.Find(call.suffix)) {
    case 1: return WriteFlag(out, state->flag);
    case 2: return WriteInt(out, state->amountA);
    case 3: return WriteInt(out, state->amountB);
    case 4: return WriteInt(out, state->entryCount);
    default: return ReportProperty(call.name, call.suffix);
  }
}

void TemplateFunctions::TimerValue(TemplateCall& call, TextValue& out) {
  // Timers have a single property; another word returns without a log line.
  if (call.suffix != tw_template_words::kValue) return;
  TemplateGameSource* source = Source();
  if (!source) return;
  const std::string& timer = call.GetFirstArg();
  // Three reserved words name built-in timers and must be tested before the named look-up, which
  // treats the rest of the names as the source's own timers.
  if (timer == tw_template_words::kTimerWords[0]) {
    if (const auto time = source->ProfileTimeA()) WriteInt(out, *time);
    return;
  }
  if (timer == tw_template_words::kTimerWords[1]) {
    const auto [first, second] = source->TimeMarks();
    // The difference between the marks is written only once the first mark is set, that is above
    // 0. Unlike the countdowns below it is not clamped: marks 100 and 160 give 60, and a second
    // mark before the first gives a negative number.
    if (first > 0) WriteInt(out, second - first);
    return;
  }
  if (timer == tw_template_words::kTimerWords[2]) {
    if (const auto left = source->ProfileEndTimeLeft()) WriteInt(out, std::max<int64_t>(0, *left));
    return;
  }
  if (const auto left = source->NamedTimerLeft(timer)) WriteInt(out, std::max<int64_t>(0, *left));
}

// Answers without asking the source, so the false word is written even when no source is
// installed.
void TemplateFunctions::StubFlag(TemplateCall& call, TextValue& out) {
  (void)call;
  WriteFlag(out, false);
}

void TemplateFunctions::RegistryValue(TemplateContext& context, TemplateCall& call,
                                      TextValue& out) {
  static const TemplateWordIndex index(tw_template_words::kRegistryProperties);
  const std::vector<std::string_view> parts = SplitBar(call.GetFirstArg());
  // The argument must hold at least two parts separated by bars; a shorter one writes nothing and
  // logs nothing.
  if (parts.size() < 2) return;
  // Each part is itself a template and may call this function again, so the depth limits the
  // recursion. An outermost context at depth 0 allows inner contexts at depths 1 to 8; a call from
  // depth 8 is refused.
  if (context.render_depth_ >= TemplateContext::kMaxRenderDepth) {
    Log::Error(engine::Format("Template registry value: parts nest deeper than {0} levels",
                              TemplateContext::kMaxRenderDepth));
    return;
  }
  // A separate context renders the parts, sharing the stage variables but carrying its own depth,
  // so the caller's depth needs no restoring afterwards.
  TemplateContext inner;
  inner.SetData(context.Data);
  inner.render_depth_ = context.render_depth_ + 1;
  TextBuilder builder;
  TextTemplate::Format(inner, parts[0], builder);
  const std::string a = builder.ToString();
  // The builder is reused, so it must be cleared before each part; otherwise the previous part's
  // result would run into the next.
  builder.Clear();
  TextTemplate::Format(inner, parts[1], builder);
  const std::string b = builder.ToString();
  int64_t c = 0;
  // The third part counts only when there are exactly three; with two, or with four or more, the
  // number stays 0.
  if (parts.size() == 3) {
    builder.Clear();
    TextTemplate::Format(inner, parts[2], builder);
    const double t = std::trunc(builder.number);
    // The bound sits just below the 64-bit limit, so the cast cannot overflow. NaN fails both
    // comparisons and also gives 0. A third part rendering to 7.8 gives 7.
    c = (t >= -9.2e18 && t <= 9.2e18) ? static_cast<int64_t>(t) : 0;
  }
  const int32_t p = index.Find(call.suffix);
  // Properties 1, 2 and 4 echo the rendered parts and need no game source. They are answered
  // before the source is fetched, so they work without one.
  if (p == 1) return Write(out, a);
  if (p == 2) return Write(out, b);
  if (p == 4) return WriteInt(out, c);
  // Unknown words are rejected here, which leaves 3, 5 and 6; the default below therefore means
  // property 6 alone.
  if (p < 1 || p > 6) return ReportProperty(call.name, call.suffix);
  TemplateGameSource* source = Source();
  if (!source) return;
  switch (p) {
    case 3: {
      const auto record = source->FindRegistryPair(a, b);
      // A pair the registry does not hold gives 0 for the value and for the amount alike, so a
      // template cannot tell it from a stored 0.
      return WriteInt(out, record ? record->value : 0);
    }
    case 5: {
      const auto record = source->FindRegistryPair(a, b);
      return WriteInt(out, record ? record->amount : 0);
    }
    default: return WriteFlag(out, source->RegistryItemAccepted(a, b));
  }
}

void TemplateFunctions::RequirementSum(TemplateCall& call, TextValue& out) {
  TemplateGameSource* source = Source();
  if (!source) return;
  // The fight key and the requirement name come as two separate arguments, not as parts of one.
  // The fight is checked first, so when both are wrong only the fight is reported.
  const std::string key = ArgText(call, 0);
  const std::string name = ArgText(call, 1);
  if (!source->FindFight(key)) {
    Log::Error(engine::Format("Template requirement sum: no fight '{0}'", key));
    return;
  }
  if (name.empty()) {
    Log::Error("Template requirement sum: no requirement name");
    return;
  }
  // An unavailable sum leaves the output unwritten; a sum of 0 is written.
  if (const auto sum = source->SumRequirement(key, name)) WriteInt(out, *sum);
}

void TemplateFunctions::ProfileSetValue(TemplateCall& call, TextValue& out) {
  // The property is compared directly with the table's first word. This happens before the source
  // is fetched, so a wrong word is reported even without one.
  if (call.suffix != tw_template_words::kProfileSetProperties[0])
    return ReportProperty(call.name, call.suffix);
  if (TemplateGameSource* source = Source()) {
    WriteFlag(out, source->IsEmptyOrKnown(call.GetFirstArg()));
  }
}

void TemplateFunctions::EmptyValue(TemplateCall& call, TextValue& out) {
  if (call.suffix != tw_template_words::kEmptyProperties[0])
    return ReportProperty(call.name, call.suffix);
  // Writes an empty text on purpose: the value counts as set, which a plain return would not
  // achieve.
  Write(out, std::string());
}

void TemplateFunctions::TutorialValue(TemplateCall& call, TextValue& out) {
  static const TemplateWordIndex index(tw_template_words::kTutorialProperties);
  const int32_t p = index.Find(call.suffix);
  // Checked before the source is fetched, so a misspelt property is reported even when no source
  // is installed.
  if (p == 0) return ReportProperty(call.name, call.suffix);
  TemplateGameSource* source = Source();
  if (!source) return;
  if (p == 2) return WriteInt(out, source->ContentTableFirstInt());
  const std::optional<int32_t> code = source->TutorialCode();
  if (!code) return;
  // The codes and names are parallel arrays: the position of a matching code selects the name, so
  // they must be edited together. A code not in the list falls through to the default name.
  for (size_t i = 0; i < tw_template_words::kTutorialStateCodes.size(); ++i) {
    if (tw_template_words::kTutorialStateCodes[i] == *code)
      return Write(out, std::string(tw_template_words::kTutorialStateNames[i]));
  }
  Write(out, std::string(tw_template_words::kTutorialStateDefault));
}

void TemplateFunctions::ItemViewValue(TemplateCall& call, TextValue& out) {
  static const TemplateWordIndex index(tw_template_words::kItemViewProperties);
  const int32_t p = index.Find(call.suffix);
  if (p == 0) return ReportProperty(call.name, call.suffix);
  TemplateGameSource* source = Source();
  if (!source) return;
  const std::optional<TemplateItemViewRecord> panel = source->InventoryPanel();
  // A missing panel writes an empty text, unlike a missing source, which leaves the value unset.
  if (!panel) return Write(out, std::string());
  if (p == 1) return Write(out, panel->selectedItemId.value_or(std::string()));
  // Reached by known properties other than the first. The second record's text is shown only when
  // the profile flag is set; otherwise the result is empty.
  Write(out, panel->profileFlagB ? panel->secondRecordText : std::string());
}

void TemplateFunctions::GiftValue(TemplateCall& call, TextValue& out) {
  if (call.suffix != tw_template_words::kGiftProperties[0])
    return ReportProperty(call.name, call.suffix);
  if (TemplateGameSource* source = Source()) {
    // The first argument names the gift. The answer comes from the source, so without one neither
    // true nor false is written.
    WriteFlag(out, source->HasReceivedGift(call.GetFirstArg()));
  }
}

void TemplateFunctions::HintValue(TemplateCall& call, TextValue& out) {
  static const TemplateWordIndex index(tw_template_words::kHintProperties);
  const int32_t p = index.Find(call.suffix);
  if (p == 0) return ReportProperty(call.name, call.suffix);
  TemplateGameSource* source = Source();
  if (!source) return;
  if (p == 1) return WriteFlag(out, source->IsHintShown(call.GetFirstArg()));
  // This property takes no argument; the text comes from the source alone.
  Write(out, source->PlayerClanText());
}

void TemplateFunctions::ContentItemValue(TemplateCall& call, TextValue& out) {
  static const TemplateWordIndex index(tw_template_words::kContentItemProperties);
  TemplateGameSource* source = Source();
  if (!source) return;
  const std::string& name = call.GetFirstArg();
  const std::optional<TemplateContentItem> item = source->FindContentItem(name);
  // The item is looked up before the property, so an unknown item is the only error logged, even
  // when the property word is wrong too.
  if (!item) {
    Log::Error(engine::Format("Template content value: no content item '{0}'", name));
    return;
  }
  const TemplateContentItem& c = *item;
  switch (index.Find(call.suffix)) {
    case 1: return Write(out, c.texts[0]);
    // Property order differs from text order: properties 1 to 5 read texts 0, 3, 4, 1 and 2, and
    // property 10 reads texts[5].
    case 2: return Write(out, c.texts[3]);
    case 3: return Write(out, c.texts[4]);
    case 4: return Write(out, c.texts[1]);
    case 5: return Write(out, c.texts[2]);
    case 6: return WriteInt(out, c.int1);
    case 7: return WriteInt(out, c.int2);
    case 8: return WriteFlag(out, c.flag1);
    case 9: return WriteFlag(out, c.flag2);
    case 10: return Write(out, c.texts[5]);
    case 11: return WriteInt(out, c.long1);
    case 12: return WriteInt(out, c.long2);
    case 13: return WriteInt(out, c.recordInt);
    default: return ReportProperty(call.name, call.suffix);
  }
}

void TemplateFunctions::InputValue(int32_t which, TemplateCall& call, TextValue& out) {
  TemplateGameSource* source = Source();
  if (!source) return;
  // -1 tells the source that no device was given, which is distinct from device 0.
  int32_t device = -1;
  if (!call.args.empty()) {
    double parsed = 0;
    // Only whole numbers strictly within the 32-bit bound are converted: "2" gives 2, while "2.5",
    // "abc" and 2147483647 give 0. The bound is tested before the cast because converting an
    // out-of-range double is undefined.
    device = ParseUtils::TryParseDouble(call.args[0].text, parsed) && parsed == std::trunc(parsed) &&
                     std::abs(parsed) < 2147483647.0
                 ? static_cast<int32_t>(parsed)
                 : 0;
  }
  // The property word is passed on as the action's name, so the source decides which words are
  // valid; an empty answer is reported as an unknown action.
  std::optional<std::string> value = source->InputBinding(which, call.suffix, device);
  if (!value) {
    Log::Error(engine::Format("Template input value: '{0}' is no game action", call.suffix));
    return;
  }
  Write(out, std::move(*value));
}

void TemplateFunctions::ConstantValue(TemplateCall& call, TextValue& out) {
  static const TemplateWordIndex index(tw_template_words::kConstantProperties);
  // Keeps the part before the first bar. The vector is a temporary, but the view refers to the
  // split text and not to the vector's storage.
  const std::string_view subject = SplitBar(call.GetFirstArg())[0];
  switch (index.Find(call.suffix)) {
    case 1: return WriteFlag(out, false);
    case 2: return WriteFlag(out, true);
    case 3:
      return Write(out, std::string(tw_template_words::kConstantTextOne));
    case 4:
      return Write(out, std::string(tw_template_words::kConstantTextTwo));
    // The only property that uses the argument; the others write fixed values, and none of them
    // needs a game source.
    case 5: return Write(out, std::string(subject));
    default: return ReportProperty(call.name, call.suffix);
  }
}

}  // namespace riposte
