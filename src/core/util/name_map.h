#pragma once
// Short names of data and code (items, icons, other assets) to the resource names and paths
// they are stored under: five fixed tables built once per process. A name no table holds
// passes through unchanged, so data may also use full resource names. Main thread.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/util/template_text.h"
#include "foundation/text/nullable_text.h"
#include "platform/engine/number_format.h"

namespace riposte {

struct NameMapTexts {
  static constexpr std::string_view kSeparator = ".";
  static constexpr std::string_view kPrefixA = "icons";
  static constexpr std::string_view kPrefixB = "items";
  static constexpr std::string_view kFolderC = "hud";
  static constexpr std::string_view kFolderD = "fighters";
  static constexpr std::string_view kFolderE = "ranks";
  static constexpr std::string_view kPrefixF = "cards";
  static constexpr std::string_view kPrefixG = "perks";
  static constexpr std::string_view kPrefixH = "fighter_";
  static constexpr std::string_view kPrefixJ = "boosts";
  static constexpr std::string_view kPrefixK = "boost_";
  static constexpr std::string_view kSuffixL = "_glow";
  static constexpr std::string_view kIconPrefix = "icons";
  static constexpr std::string_view kFallbackIconPrefix = "misc";
  static constexpr std::string_view kIconMarkers[3] = {".icon_", "icon_", ".item_"};
};

class NameMap {
 public:
  using Table = std::map<std::string, std::string, std::less<>>;

  static NameMap& Instance();

  // Absent for an absent or empty name; the mapped text of a key; any other name itself.
  static std::optional<std::string> Lookup(NullableText name, const Table& table);
  static std::optional<std::string> Resolve(NullableText name);
  static std::optional<std::string> ResolveSecond(NullableText name);
  static std::optional<std::string> ResolveAlt(NullableText name);
  static std::optional<std::string> ResolveFourth(NullableText name);
  static std::optional<std::string> ResolveFifth(NullableText name);
  // Aliases of other callers.
  static std::optional<std::string> ResolveSecondary(NullableText n) { return ResolveSecond(n); }
  static std::optional<std::string> ResolveJoined(NullableText n) { return ResolveFourth(n); }
  static std::optional<std::string> ResolveWrapped(NullableText n) { return ResolveFifth(n); }

  // The icon's resource name when the common folder has it, else the fall-back icon's.
  static std::string GetIconPath(NullableText name);
  // GetIconPath of the text from its first icon marker (any case) on; unchanged without one.
  static std::string GetIconPathFromText(std::string_view text);

  const Table& Primary() const { return primary_; }
  const Table& Secondary() const { return secondary_; }
  const Table& Prefixed() const { return prefixed_; }
  const Table& Joined() const { return joined_; }
  const Table& Wrapped() const { return wrapped_; }

  // Adders: a key already present throws std::logic_error.
  static void AddJoined(std::string_view name, std::string_view prefix, Table& table);
  static void AddPlain(std::string_view name, std::string_view text, Table& table);
  void AddDotted(std::string_view name, std::string_view prefix) { AddJoined(name, prefix, joined_); }
  void AddWrapped(std::string_view name, std::string_view prefix, std::string_view suffix);
  void AddToJoined(std::string_view name, std::string_view prefix) { AddDotted(name, prefix); }
  void AddToWrapped(std::string_view name, std::string_view prefix, std::string_view suffix) {
    AddWrapped(name, prefix, suffix);
  }

 private:
  NameMap();
  void FillPrimary();
  void FillSecondary();
  void FillPrefixed();
  void FillJoined();
  void FillWrapped();

  Table primary_;
  Table secondary_;
  Table prefixed_;
  Table joined_;
  Table wrapped_;
};

// Small text operations on names.
struct TextUtilsTexts {
  static constexpr std::string_view kCapitalMarker = "^";
  static constexpr std::string_view kNameTrigger = "[";
  static constexpr char kNameOpen = '[';
  static constexpr char kNameClose = ']';
  static constexpr std::string_view kNamePrefix = "<icon name=";
  static constexpr std::string_view kNameSuffix = ">";
  static constexpr std::string_view kQualifierWord = "none";
  static constexpr std::string_view kQualifier = "sheet:";
  static constexpr std::string_view kQualifierSeparator = "/";
  static constexpr std::string_view kFlagPrefix = "~";
  static constexpr std::string_view kOldPrefix = "ui_";
  static constexpr std::string_view kNewPrefix = "ui_hd_";
};

class TextUtils {
 public:
  static std::optional<std::string> CapitalizeAfterMarker(NullableText text);
  static std::optional<std::string> ReplaceMarkedNames(NullableText text);
  static std::string StripQualifier(std::string_view text, std::string_view prefix);
  static std::string PrefixIf(bool flag, std::string_view text);
  static std::string ReplacePrefix(std::string_view text);
  // Every non-empty {inner} evaluated with a fresh builder and context holding the data; the
  // first occurrence of the inner text in the result is replaced, braces kept.
  static std::string ExpandBraces(std::string_view text, TemplateData data);
  // The decimal text of the number (the one invariant formatter).
  static std::string IntToText(int32_t value) { return engine::FormatInt(value); }
};
using TextUtil = TextUtils;

}  // namespace riposte
