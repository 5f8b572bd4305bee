/*
 * Loads the language settings and one dictionary at a time, and turns aliases into display text.
 * Init reads the settings and activates the default language; ChangeLanguage then switches,
 * loading the new dictionary before it raises the change event, so listeners already read the new
 * texts. Get goes through GetImpl, which fills the placeholders, and ExpandImpl, which replaces
 * '%' references by calling GetImpl again; a shared stack of open keys ends cycles. The state is
 * process-wide and has no lock, so calls must not overlap on several threads. The rest formats
 * durations and dates and supplies the fonts and scales of the current language.
 */
#include "ui/text/localization.h"

#include <algorithm>
#include <set>
#include <pugixml.hpp>

#include "data/xml_utils.h"
#include "foundation/log.h"
#include "foundation/text/string_utils.h"
#include "generic/asset_loading.h"
#include "platform/engine/number_format.h"
#include "storage/file_util.h"
#include "ui/text/text_ex.h"
#include "ui/ui_hosts.h"

namespace riposte {
namespace {

// Everything the settings and the current dictionary supply. A null current means no language is
// active: Get then returns an empty text, and the size and spacing scales are 1.
struct LocalizationState {
  std::map<std::string, std::string> dictionary;
  bool dictionaryLoaded = false;
  std::string defaultLanguageCode;
  std::vector<LanguageInfoPtr> languages;
  LanguageInfoPtr current;
  bool initialised = false;
  std::string defaultFontName[3];
  engine::Ref<engine::Font> defaultFont[3];
  float heightScale = 1.0f;
  bool adjustGlyphs = false;
  std::u32string glyphSets[3];
  std::set<std::string> fallbacksReported;  // "code/font" of each own font already reported
};

// Allocated once and never deleted, so the state can still be read while other static objects are
// destroyed at exit.
LocalizationState& S() {
  static auto* state = new LocalizationState();
  return *state;
}

engine::Event<>& ChangedEvent() {
  static auto* event = [] {
    auto* e = new engine::Event<>();
    // Raising never lacks a listener.
    e->Add(engine::Delegate<void()>([] {}));
    return e;
  }();
  return *event;
}

const Localization::FileReader& Reader() {
  return UiHosts::Current().localizationFiles;
}

const Localization::DictionaryOverlay& Overlay() {
  return UiHosts::Current().dictionaryOverlay;
}

// Set by the first read of the settings and kept for the process.
bool& TextSourcesOn() {
  static bool on = false;
  return on;
}

// Device language code -> game language code; an unknown device code takes the first row.
constexpr std::pair<const char*, const char*> kDeviceLanguages[12] = {
    {"en", "en"}, {"de", "de"}, {"fr", "fr"}, {"es", "es"}, {"it", "it"}, {"pt", "pt"},
    {"ru", "ru"}, {"ja", "ja"}, {"ko", "ko"}, {"zh", "zh"}, {"tr", "tr"}, {"nb", "no"},
};

// A file reader supplied by the host replaces the file lookup entirely: when it reports failure,
// the cache and the built-in data are not tried.
bool ReadFile(const std::string& name, std::string& text) {
  if (Reader()) return Reader()(name, text);
  // A downloaded copy overrides the built-in file.
  auto data = FileUtil::ReadSource(FileUtil::LocateWithCacheOverride(std::string("data/") + name));
  if (!data) return false;
  text = std::move(*data);
  return true;
}

// Counts nested elements only, with the document itself at depth 0 and its root element at 1. It
// returns as soon as the limit is passed, which also bounds its own recursion.
bool TooDeep(const pugi::xml_node& node, int depth) {
  if (depth > Localization::kMaxDepth) return true;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element && TooDeep(child, depth + 1)) return true;
  }
  return false;
}

// Parses a bounded document; false (logged) when too large, unreadable or too deep.
bool ParseBounded(std::string_view text, const std::string& path, pugi::xml_document& doc) {
  // Checked before parsing, so an oversized text never costs the memory of a document tree.
  if (text.size() > Localization::kMaxFileBytes) {
    Log::ErrorFormat("The language file {0} is too large", path);
    return false;
  }
  const pugi::xml_parse_result result =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) {
    Log::ErrorFormat("The language file {0} could not be read", path);
    return false;
  }
  if (TooDeep(doc, 0)) {
    Log::ErrorFormat("The language file {0} is nested too deeply", path);
    return false;
  }
  return true;
}

// The fallback stands in for a missing attribute only; one that is present but empty gives an
// empty string.
std::string Attr(const pugi::xml_node& node, const char* name, const char* fallback) {
  pugi::xml_attribute a = node.attribute(name);
  return a ? std::string(a.value()) : std::string(fallback);
}

// A name is kept even if its font did not load. SetLanguage needs the pair of a name and a null
// font to report the fallback.
void ReadFonts(const pugi::xml_node& node, std::string names[3], engine::Ref<engine::Font> fonts[3]) {
  static const char* kAttrs[3] = {"font0", "font1", "font2"};
  for (int i = 0; i < 3; ++i) {
    names[i] = node.attribute(kAttrs[i]).value();
    fonts[i] = names[i].empty() ? engine::Ref<engine::Font>() : Localization::LoadFont(names[i]);
  }
}

// Decodes one UTF-8 character at i; advances i. Invalid bytes give U+FFFD.
char32_t NextChar(std::string_view s, std::size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte gives the number of continuation bytes, or -1 for a byte that cannot start a
  // character. For 0xC3, c >> 5 is 6, so one more byte follows.
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  // The added 1 keeps a plain ASCII byte at the very end valid, while a longer sequence must have
  // its last byte inside the text: two bytes at i = 0 need a size of at least 2.
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k <= extra; ++k) {
    const unsigned char d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    // Only the lead byte is skipped here, so the byte that broke the sequence is decoded next as a
    // possible start of its own.
    if ((d >> 6) != 2) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (d & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

// Keeps the first occurrence of each character in file order and stops at 4096 characters. Word
// joiners are removed beforehand so they do not become glyphs of the set.
void FillGlyphSet(const pugi::xml_node& node, std::u32string& set) {
  set.clear();
  std::string text = node.attribute("value").value();
  const std::string joiner = Localization::kWordJoiner;
  for (std::size_t p; (p = text.find(joiner)) != std::string::npos;) text.erase(p, joiner.size());
  for (std::size_t i = 0; i < text.size() && set.size() < 4096;) {
    const char32_t c = NextChar(text, i);
    if (set.find(c) == std::u32string::npos) set.push_back(c);
  }
}

// The short argument notation of the markup text.
constexpr const char* kArgMarkers[3] = {"$i:", "$c:", "$s:"};
constexpr const char* kArgOpenings[3] = {"<icon name=", "<color value=", "<size value="};
constexpr const char* kArgSwapFrom1 = "_";
constexpr const char* kArgSwapFrom2 = "~";
constexpr const char* kArgSwapTo2 = " ";
constexpr const char* kArgProbe1 = " scale=";
constexpr const char* kArgProbe2 = " offset=";
constexpr const char* kArgDefault1 = " scale=1";
constexpr const char* kArgDefault2 = " offset=0";
constexpr const char* kArgClosing = "/>";
constexpr const char* kAliasSuffixes[4] = {"_short", "_long", "_title", "_desc"};
constexpr const char* kMinus = "-";

// Turns an argument in short notation into a markup tag and returns any other value unchanged.
// "$i:gold~scale=2" becomes "<icon name=gold scale=2", then gets the absent " offset=0" and the
// closing "/>". The '~' swap has to precede the two probes, because they look for a leading space.
std::string Decorate(std::string value) {
  int which = -1;
  for (int i = 0; i < 3; ++i) {
    if (value.starts_with(kArgMarkers[i])) {
      which = i;
      break;
    }
  }
  if (which < 0) return value;
  value = StringUtils::ReplaceAll(value, kArgMarkers[which], kArgOpenings[which]);
  value = StringUtils::ReplaceAll(value, kArgSwapFrom1, Localization::kWordJoiner);
  value = StringUtils::ReplaceAll(value, kArgSwapFrom2, kArgSwapTo2);
  if (value.find(kArgProbe1) == std::string::npos) value += kArgDefault1;
  if (value.find(kArgProbe2) == std::string::npos) value += kArgDefault2;
  value += kArgClosing;
  return value;
}

// The references being expanded (self or mutual references stay as text).
std::vector<std::string>& ExpandingStack() {
  static auto* stack = new std::vector<std::string>();
  return *stack;
}

std::string GetImpl(const std::string& alias, const std::vector<std::string>& arguments);

// A reference as a log line names it: a downloaded text may make it as long as the file.
std::string Shown(const std::string& name) {
  constexpr std::size_t kShown = 80;
  return name.size() <= kShown ? name : name.substr(0, kShown) + "...";
}

// Replaces each "%name" by its translation and "%%" by a single '%'. A name runs up to the next
// space or newline, so punctuation directly after it belongs to the name. A refused reference
// (cyclic, too deep or too long) is logged and stays in the text as written.
std::string ExpandImpl(std::string result) {
  std::size_t p = result.find('%');
  while (p != std::string::npos) {
    if (p + 1 < result.size() && result[p + 1] == '%') {
      result.erase(p, 1);
    } else {
      std::size_t end = result.find_first_of(" \n", p + 1);
      if (end == std::string::npos) end = result.size();
      const std::string name = result.substr(p + 1, end - p - 1);
      // A lone '%' (at the end, or before a space) stays.
      if (!name.empty()) {
        auto& stack = ExpandingStack();
        // The key as it is looked up: inline arguments ("a{x}") do not make it another key.
        const std::string key = name.substr(0, name.find('{'));
        if (!key.empty() && std::find(stack.begin(), stack.end(), key) != stack.end()) {
          Log::ErrorFormat("The text reference %{0} refers to itself", Shown(name));
        } else if (stack.size() >= Localization::kMaxReferenceDepth) {
          Log::ErrorFormat("The text reference %{0} is nested too deeply", Shown(name));
        } else if (result.size() > Localization::kMaxExpandedBytes) {
          Log::ErrorFormat("The text reference %{0} makes the text too long", Shown(name));
        } else {
          // The full name is passed, not the key, so that GetImpl still sees the inline arguments.
          // An unknown name is replaced by the missing-text marker.
          const std::string translation = GetImpl(name, {});
          const std::string from = "%" + name;
          // Every occurrence from p on; earlier ones were already passed.
          for (std::size_t q = p; (q = result.find(from, q)) != std::string::npos; q += translation.size()) {
            // The occurrence at p was cleared by the check above; the later ones are checked one
            // by one, because every replacement can lengthen the text.
            if (q > p && result.size() > Localization::kMaxExpandedBytes) break;
            result.replace(q, from.size(), translation);
          }
        }
      }
    }
    // Steps past the '%' that an escape, a lone sign or a refused reference leaves at p; searching
    // from p would find the same sign again and never end.
    const std::size_t resume = p + 1;
    if (resume >= result.size()) return result;
    p = result.find('%', resume);
  }
  return result;
}

// Looks up the part of the alias before the first '{' and fills the text's placeholders from the
// arguments. "a{x}{y}" looks up "a" with x as argument 0 and y as 1, so a text "{1}/{0}" gives
// "y/x". Arguments passed by the caller come first in the list and inline ones follow them. An
// empty alias gives an empty text without a log entry.
std::string GetImpl(const std::string& alias, const std::vector<std::string>& arguments) {
  LocalizationState& s = S();
  if (alias.empty() || !s.current) return {};
  std::vector<std::string> list = arguments;
  std::size_t p = alias.find('{');
  const std::string key = p == std::string::npos ? alias : alias.substr(0, p);
  auto it = s.dictionary.find(key);
  if (it == s.dictionary.end()) {
    Log::ErrorFormat("No text for the alias {0}", alias);
    return Localization::kMissingTextMarker;
  }
  std::string text = it->second;
  auto& stack = ExpandingStack();
  if (p != std::string::npos) {
    if (!list.empty()) Log::ErrorFormat("The alias {0} has inline and given arguments", alias);
    bool malformed = false;
    while (p != std::string::npos) {
      const std::size_t q = alias.find('}', p + 1);
      const std::size_t n = alias.find('{', p + 1);
      // Braces do not nest: another '{' before the closing '}' counts as unclosed. Reading stops
      // there, and the arguments collected so far are still used.
      if (q == std::string::npos || (n != std::string::npos && n < q)) {
        malformed = true;
        break;
      }
      // An argument's references count as one level deeper, so nested arguments stay bounded too.
      stack.push_back(std::string());
      list.push_back(ExpandImpl(alias.substr(p + 1, q - p - 1)));
      stack.pop_back();
      p = n;
    }
    if (malformed) Log::ErrorFormat("The alias {0} has an unclosed argument", alias);
  }
  // Without arguments this step is skipped, and braces in the text are shown as they stand.
  if (!list.empty()) {
    // One pass from left to right: an argument's own braces are never read as placeholders.
    std::string out;
    std::size_t from = 0;
    std::size_t pos = text.find('{');
    while (pos != std::string::npos) {
      const std::size_t q = text.find('}', pos + 1);
      const std::size_t n = text.find('{', pos + 1);
      if (q == std::string::npos || (n != std::string::npos && n < q)) {
        Log::ErrorFormat("The text of {0} has an unclosed placeholder", alias);
        break;
      }
      const std::string content = text.substr(pos + 1, q - pos - 1);
      std::int64_t index = 0;
      // A placeholder that is not a number takes argument 0, so "{name}" and "{0}" give the same
      // result.
      if (!engine::TryParseInt64(content, engine::NumberStyles::Integer, index)) index = 0;
      std::string value;
      if (index >= 0 && index < static_cast<std::int64_t>(list.size())) {
        value = list[static_cast<std::size_t>(index)];
      } else {
        Log::ErrorFormat("The text of {0} asks for argument {1} of {2}", alias, index,
                         static_cast<std::int64_t>(arguments.size()));
      }
      out.append(text, from, pos - from);
      out += Decorate(std::move(value));
      from = q + 1;
      pos = text.find('{', from);
    }
    // Copies what follows the last filled placeholder. After an unclosed one this is everything
    // from there on, brace included.
    out.append(text, from);
    text = std::move(out);
  }
  // The key stays marked while its own references expand, so a cycle ends.
  stack.push_back(key);
  // Expansion runs with the arguments already in place, so a '%' inside an argument passed by the
  // caller is read as a reference too.
  std::string result = ExpandImpl(std::move(text));
  stack.pop_back();
  return result;
}

// Pads to two digits: 7 becomes "07", while 12 stays as it is. The number must not be negative,
// since the zero would go before its sign; FormatDuration writes the minus itself.
std::string Pattern(std::int64_t number, const std::string& unit, bool pad) {
  std::string digits = engine::FormatInt(number);
  if (pad && number <= 9) digits = "0" + digits;
  return digits + unit;
}

}  // namespace

bool LanguageInfo::HasFonts() const { return Font0 && Font1 && Font2; }

// A slot without a font name is set to null, and GetFont then answers with the default font for
// it.
void LanguageInfo::ResolveFonts() {
  if (Font0 && !FontName1.empty() && !FontName2.empty()) return;
  Font0 = FontName0.empty() ? engine::Ref<engine::Font>() : Localization::LoadFont(FontName0);
  Font1 = FontName1.empty() ? engine::Ref<engine::Font>() : Localization::LoadFont(FontName1);
  Font2 = FontName2.empty() ? engine::Ref<engine::Font>() : Localization::LoadFont(FontName2);
}

// The code becomes part of the dictionary's path, so characters such as '/' and '.' must not pass.
// Empty codes and those longer than 32 characters are refused as well.
bool Localization::IsValidCode(std::string_view code) {
  if (code.empty() || code.size() > 32) return false;
  for (char c : code) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

// Runs once: the flag is set before the files are read, so a failed read is not repeated by a
// later call. If the default language is not in the list, no language becomes active until one is
// chosen.
void Localization::Init() {
  LocalizationState& s = S();
  if (s.initialised) return;
  s.initialised = true;
  TextSourcesOn() = true;
  s.languages.clear();
  s.dictionary.clear();
  std::string text;
  if (!ReadFile(kSettingsFile, text)) {
    Log::ErrorFormat("The language settings {0} could not be loaded", kSettingsFile);
  } else {
    ReadSettingsText(text, kSettingsFile);
  }
  s.current = FindLanguage(s.defaultLanguageCode);
  // Activates the language just found. It is not stored, as it is no choice of the player, and no
  // change event is raised.
  if (s.current) SetLanguage(nullptr, false);
}

bool Localization::IsInitialised() { return S().initialised; }

void Localization::ResetForTests() {
  LocalizationState& s = S();
  s = LocalizationState();
  ExpandingStack().clear();
  // Clear also removes the empty listener that ChangedEvent added at creation, so it is added
  // again.
  ChangedEvent().Clear();
  ChangedEvent().Add(engine::Delegate<void()>([] {}));
}

// Fails only if the document cannot be parsed or has no root element, and then the state is
// untouched. Missing sections are logged but do not stop the read: a null pugixml node has no
// attributes or children, so they come out as empty names and an empty list.
bool Localization::ReadSettingsText(std::string_view text, const std::string& path) {
  LocalizationState& s = S();
  pugi::xml_document doc;
  if (!ParseBounded(text, path, doc)) return false;
  pugi::xml_node root = doc.child("localization");
  if (!root) {
    Log::ErrorFormat("The language settings {0} have no localization element", path);
    return false;
  }
  pugi::xml_node fonts = root.child("fonts");
  pugi::xml_node languages = root.child("languages");
  pugi::xml_node sets[3] = {root.child("glyphSet1"), root.child("glyphSet2"), root.child("glyphSet3")};
  s.heightScale = XmlUtils::GetFloat(root.child("heightScale"), "value", 1.0f);
  s.adjustGlyphs = XmlUtils::ParseBool(root.child("adjustGlyphs"), "value", false);
  if (!fonts || !languages || !sets[0] || !sets[1] || !sets[2]) {
    Log::ErrorFormat("The language settings {0} lack fonts, languages or glyph sets", path);
  }
  ReadFonts(fonts, s.defaultFontName, s.defaultFont);
  if (!s.defaultFont[0] || !s.defaultFont[1] || !s.defaultFont[2]) {
    Log::ErrorFormat("Default fonts of {0} did not load", path);
  }
  s.defaultLanguageCode = languages.attribute("default").value();
  s.languages.clear();
  int index = 0;
  for (pugi::xml_node child = languages.first_child(); child; child = child.next_sibling()) {
    // Comments and text between the languages are not languages.
    if (child.type() != pugi::node_element) continue;
    if (index >= kMaxLanguages) {
      Log::ErrorFormat("The language settings {0} hold too many languages; the rest is ignored", path);
      break;
    }
    auto info = std::make_shared<LanguageInfo>();
    info->Code = Attr(child, "code", "code");
    if (!IsValidCode(info->Code)) {
      Log::ErrorFormat("The language code '{0}' is not letters, digits, '-' and '_'; skipped", info->Code);
      continue;
    }
    info->DeviceCode = Attr(child, "deviceCode", "deviceCode");
    info->DictionaryPath = std::string(kLanguageFolder) + "/" + info->Code + kDictionaryExtension;
    info->Icon = std::string(kIconFolder) + Attr(child, "icon", "icon");
    const std::string icon2 = child.attribute("icon2").value();
    if (!icon2.empty()) info->Icon2 = std::string(kIconFolder) + icon2;
    info->DisplayName = Attr(child, "name", "name");
    info->Extra1 = Attr(child, "extra1", "");
    info->Extra2 = child.attribute("extra2").value();
    info->AdjustLayout = XmlUtils::ParseBool(child, "adjustLayout", false);
    // Counts accepted languages only, so Index equals the position in the list even after a
    // skipped entry. NextLanguage relies on that.
    info->Index = index++;
    if (pugi::xml_node own = child.child("ownFonts")) {
      std::string names[3];
      engine::Ref<engine::Font> loaded[3];
      ReadFonts(own, names, loaded);
      info->FontName0 = names[0], info->FontName1 = names[1], info->FontName2 = names[2];
      info->Font0 = loaded[0], info->Font1 = loaded[1], info->Font2 = loaded[2];
      info->SizeScale = XmlUtils::GetFloat(own, "sizeScale", 1.0f);
      info->LineSpacing = XmlUtils::GetFloat(own, "lineSpacing", 1.0f);
      info->LineSpacingScale = XmlUtils::GetFloat(own, "lineSpacingScale", 1.0f);
      info->LanguageHeightScale = XmlUtils::GetFloat(own, "heightScale", 1.0f);
    }
    s.languages.push_back(std::move(info));
  }
  for (int i = 0; i < 3; ++i) FillGlyphSet(sets[i], s.glyphSets[i]);
  return true;
}

// Makes a language current, with null meaning the one already current, which reloads its
// dictionary. It raises no event, so labels keep their old texts until ChangeLanguage or
// RefreshLabels raises it. A dictionary that fails to load does not stop the switch; lookups then
// give the missing-text marker.
void Localization::SetLanguage(const LanguageInfoPtr& language, bool store) {
  LocalizationState& s = S();
  LanguageInfoPtr lang = language ? language : s.current;
  if (!lang) {
    Log::Error("No language to activate");
    return;
  }
  // An own font that did not load is drawn with the slot's default font, reported once.
  const std::string* names[3] = {&lang->FontName0, &lang->FontName1, &lang->FontName2};
  const engine::Ref<engine::Font>* own[3] = {&lang->Font0, &lang->Font1, &lang->Font2};
  for (int i = 0; i < 3; ++i) {
    if (names[i]->empty() || *own[i]) continue;
    // The insert fails for a pair already in the set, which keeps repeated switches from logging
    // the same font again.
    if (!s.fallbacksReported.insert(lang->Code + "/" + *names[i]).second) continue;
    Log::WarningFormat("The language {0} names the font {1}, which is not shipped; its texts use the default font {2}",
                       lang->Code, *names[i], s.defaultFontName[i]);
  }
  LoadDictionary(lang->DictionaryPath);
  s.current = lang;
  // Has to follow LoadDictionary, which empties the dictionary: entries merged earlier would be
  // lost, while those merged now replace the file's.
  if (const DictionaryOverlay overlay = Overlay()) overlay(lang->Code);
  lang->ResolveFonts();
  if (store) UiHosts::Current().localization->StoreLanguage(lang->Code);
}

void Localization::RefreshLabels() { ChangedEvent().Invoke(); }

// Null moves on to the next language in the list. The choice is stored, and the event comes last,
// when dictionary and fonts are in place.
void Localization::ChangeLanguage(const LanguageInfoPtr& language, bool stopCycling) {
  if (stopCycling) UiHosts::Current().localization->StopCycling();
  LanguageInfoPtr lang = language ? language : NextLanguage(nullptr);
  if (!lang) return;
  SetLanguage(lang, true);
  ChangedEvent().Invoke();
}

LanguageInfoPtr Localization::NextLanguage(const LanguageInfoPtr& language) {
  LocalizationState& s = S();
  LanguageInfoPtr lang = language ? language : s.current;
  if (!lang || s.languages.empty()) return nullptr;
  // Wraps around at the end: with three languages, Index 2 gives 3 % 3 = 0, the first one.
  return s.languages[static_cast<std::size_t>(lang->Index + 1) % s.languages.size()];
}

LanguageInfoPtr Localization::FindLanguage(const std::string& code) {
  for (const auto& l : S().languages) {
    if (l->Code == code) return l;
  }
  return nullptr;
}

LanguageInfoPtr Localization::FindLanguageByDeviceCode(const std::string& code) {
  for (const auto& l : S().languages) {
    if (l->DeviceCode == code) return l;
  }
  return nullptr;
}

LanguageInfoPtr Localization::GetLanguageAt(int index) {
  const auto& list = S().languages;
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(index)];
}

std::string Localization::JoinLanguageCodes(const std::string& separator) {
  std::string out;
  for (const auto& l : S().languages) {
    if (!out.empty()) out += separator;
    out += l->Code;
  }
  return out;
}

// Only reports the game language for the device and activates nothing. Codes are compared whole,
// so "nb" gives "no".
std::string Localization::DetectLanguage() {
  const std::string device = UiHosts::Current().localization->DeviceLanguageCode();
  std::string chosen = kDeviceLanguages[0].second;
  for (const auto& [from, to] : kDeviceLanguages) {
    if (device == from) chosen = to;
  }
  Log::InfoFormat("Device language {0}, game language {1}", device, chosen);
  return chosen;
}

// Tries the stored or else the profile code, then the device's language, then the default. The
// profile code counts only when nothing is stored: a stored code that is no longer in the list
// goes on to the device language.
bool Localization::ChooseStartLanguage(const std::string& storedCode, const std::string& profileCode) {
  const std::string code = !storedCode.empty() ? storedCode : profileCode;
  LanguageInfoPtr lang = code.empty() ? nullptr : FindLanguage(code);
  if (!lang) lang = FindLanguageByDeviceCode(UiHosts::Current().localization->DeviceLanguageCode());
  if (!lang) lang = FindLanguage(S().defaultLanguageCode);
  if (!lang) {
    Log::Error("No start language: the default language is missing");
    return false;
  }
  // A language whose own font is not shipped still draws (that slot takes the default font).
  ChangeLanguage(lang, true);
  return true;
}

// Empties the dictionary before reading, so after a failed read no texts of the previous language
// remain.
bool Localization::LoadDictionary(const std::string& path) {
  LocalizationState& s = S();
  s.dictionary.clear();
  s.dictionaryLoaded = false;
  std::string text;
  if (!ReadFile(path, text)) {
    Log::ErrorFormat("The dictionary {0} could not be loaded", path);
    return false;
  }
  return LoadDictionaryText(text, path);
}

// Can be called without LoadDictionary, hence its own reset. A document without a texts element
// still counts as loaded, with no entries.
bool Localization::LoadDictionaryText(std::string_view text, const std::string& path) {
  LocalizationState& s = S();
  s.dictionary.clear();
  s.dictionaryLoaded = false;
  pugi::xml_document doc;
  if (!ParseBounded(text, path, doc)) return false;
  pugi::xml_node texts = doc.child("localization").child("texts");
  int count = 0;
  for (pugi::xml_node entry = texts.first_child(); entry; entry = entry.next_sibling()) {
    if (entry.type() != pugi::node_element) continue;
    if (++count > kMaxEntries) {
      Log::ErrorFormat("The dictionary {0} holds too many entries; the rest is ignored", path);
      break;
    }
    // A repeated key keeps its last text, yet every repetition counts towards the entry limit.
    s.dictionary[entry.attribute("key").value()] = entry.text().get();
  }
  s.dictionaryLoaded = true;
  return true;
}

// Overwrites existing keys and lasts until the next dictionary load. Labels already showing such a
// text change only after RefreshLabels.
void Localization::MergeEntries(const std::map<std::string, std::string>& entries) {
  for (const auto& [key, value] : entries) S().dictionary[key] = value;
}

const std::vector<LanguageInfoPtr>& Localization::Languages() { return S().languages; }
LanguageInfoPtr Localization::CurrentLanguage() { return S().current; }
const std::string& Localization::DefaultLanguageCode() { return S().defaultLanguageCode; }
bool Localization::DictionaryLoaded() { return S().dictionaryLoaded; }
std::size_t Localization::DictionarySize() { return S().dictionary.size(); }
engine::Event<>& Localization::LanguageChanged() { return ChangedEvent(); }

std::string Localization::Get(const std::string& alias, const std::vector<std::string>& arguments) {
  return GetImpl(alias, arguments);
}

// Compares the whole alias without splitting off inline arguments: with "a" in the dictionary,
// "a{x}" is not contained, although Get finds its text.
bool Localization::Contains(const std::string& alias) {
  if (alias.empty() || !S().current) return false;
  return S().dictionary.contains(alias);
}

// Falls back from a suffixed alias to its stem: "sword_desc" gives "sword" if that is known, else
// the default alias. One suffix at most is removed, and an alias that consists only of a suffix is
// not stripped.
std::string Localization::FindKnownAlias(const std::string& alias) {
  if (alias.empty()) return kDefaultAlias;
  if (Contains(alias)) return alias;
  for (const char* suffix : kAliasSuffixes) {
    const std::string_view sfx(suffix);
    if (sfx.size() < alias.size() && alias.ends_with(sfx)) {
      const std::string stripped = alias.substr(0, alias.size() - sfx.size());
      return Contains(stripped) ? stripped : std::string(kDefaultAlias);
    }
  }
  return kDefaultAlias;
}

std::string Localization::ExpandReferences(const std::string& text) { return ExpandImpl(text); }

// From one day on, the seconds make way for the days: 93784 seconds give "1:02:03" (days, hours,
// minutes), while 7384 seconds give "2:03:04" (hours, minutes, seconds).
std::string Localization::FormatCountdown(std::int64_t seconds) {
  const bool days = seconds >= 86400;
  return FormatDuration(seconds, !days, true, true, days, ":", true, true, days, false, "", "", "", "");
}

// Joins the fields that are switched on, from days to seconds. A hidden field is dropped, not
// carried over: 90000 seconds are 1 day and 1 hour, and without days only the hour shows.
std::string Localization::FormatDuration(std::int64_t seconds, bool showSeconds, bool showMinutes,
                                         bool showHours, bool showDays, const std::string& separator,
                                         bool padSeconds, bool padMinutes, bool padHours, bool padDays,
                                         const std::string& secondsUnit, const std::string& minutesUnit,
                                         const std::string& hoursUnit, const std::string& daysUnit) {
  std::string out;
  std::uint64_t value = static_cast<std::uint64_t>(seconds);
  if (seconds < 0) {
    out += kMinus;
    // Negated as an unsigned value, because the smallest 64-bit number has no positive counterpart
    // in the signed type.
    value = 0 - value;
  }
  const std::int64_t days = static_cast<std::int64_t>(value / 86400);
  const std::int64_t hours = static_cast<std::int64_t>(value / 3600 % 24);
  const std::int64_t minutes = static_cast<std::int64_t>(value / 60 % 60);
  const std::int64_t secs = static_cast<std::int64_t>(value % 60);
  const std::string joiner = kWordJoiner;
  auto unitBefore = [&](const std::string& unit) { return unit.empty() ? unit : joiner + unit; };
  if (showDays) {
    // The days unit is followed by a joiner and takes the separator's place. The smaller fields
    // have the joiner before their unit and keep the separator.
    out += Pattern(days, daysUnit.empty() ? daysUnit : daysUnit + joiner, padDays);
    if (daysUnit.empty() && (showHours || showMinutes || showSeconds)) out += separator;
  }
  if (showHours) {
    out += Pattern(hours, unitBefore(hoursUnit), padHours);
    if (showMinutes || showSeconds) out += separator;
  }
  if (showMinutes) {
    out += Pattern(minutes, unitBefore(minutesUnit), padMinutes);
    if (showSeconds) out += separator;
  }
  if (showSeconds) out += Pattern(secs, unitBefore(secondsUnit), padSeconds);
  return out;
}

std::string Localization::FormatUnixDate(std::int64_t seconds) {
  // Days from the epoch to a civil date (proleptic Gregorian, UTC).
  std::int64_t days = seconds / 86400;
  // Division rounds towards zero, so times before 1970 need one day less: -1 second gives day -1,
  // which is 1969-12-31.
  if (seconds % 86400 < 0) --days;
  // Shifts the count to start at 1 March of year 0, which puts the leap day at the end of a year.
  // Second 0 then has doe 135080, yoe 369 and doy 306, so mp is 10 and the day is 1 January.
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t doe = days - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t year = yoe + era * 400;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
  // January and February close the year that began in March, so they belong to the next calendar
  // year: 1969 becomes 1970 for second 0.
  if (month <= 2) ++year;
  auto two = [](std::int64_t v) { return (v < 10 ? "0" : "") + engine::FormatInt(v); };
  return engine::FormatInt(year) + "-" + two(month) + "-" + two(day);
}

engine::Ref<engine::Font> Localization::LoadFont(const std::string& name) {
  return ObjectExt::FirstOrFallback<engine::Font>(std::string(kFontsFolder) + name);
}

// A type outside 0 to 2 is treated as 0. The language's own fonts are considered only when its
// first one is loaded; otherwise each type uses the default font.
engine::Ref<engine::Font> Localization::GetFont(int fontType) {
  LocalizationState& s = S();
  const int t = fontType >= 0 && fontType <= 2 ? fontType : 0;
  if (s.current && s.current->Font0) {
    const engine::Ref<engine::Font>& own = t == 0 ? s.current->Font0 : t == 1 ? s.current->Font1 : s.current->Font2;
    // A font the language names but that is not shipped would blank its texts.
    if (own) return own;
  }
  return s.defaultFont[t];
}

float Localization::SizeScale() { return S().current ? S().current->SizeScale : 1.0f; }
float Localization::DefaultLineSpacing() { return S().current ? S().current->LineSpacing : 1.0f; }
float Localization::LineSpacingScale() { return S().current ? S().current->LineSpacingScale : 1.0f; }
// Multiplies the scale of the settings by that of the language: 1.5 and 0.5 give 0.75. HeightScale
// returns the first factor alone.
float Localization::EffectiveHeightScale() {
  return S().current ? S().heightScale * S().current->LanguageHeightScale : S().heightScale;
}
float Localization::HeightScale() { return S().heightScale; }
bool Localization::GetAdjustGlyphs() { return S().adjustGlyphs; }
const std::u32string& Localization::GetGlyphSet1() { return S().glyphSets[0]; }
const std::u32string& Localization::GetGlyphSet2() { return S().glyphSets[1]; }
const std::u32string& Localization::GetGlyphSet3() { return S().glyphSets[2]; }

// Becomes true as Init starts reading, so it does not tell whether the files loaded. ResetForTests
// leaves it on.
bool Localization::TextSourcesReady() {
  return TextSourcesOn();
}

}  // namespace riposte
