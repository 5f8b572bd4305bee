#pragma once
// The localisation service: the language settings file (languages with their own fonts and
// metrics, default fonts, glyph sets), the dictionary of the current language, alias lookup
// with arguments, placeholders and references, the language choice and its announcement, and
// the duration and date formatting of windows. Static, main thread, lives for the process.
//
// Language settings and dictionary files are outside input (downloads override them): sizes,
// counts and depth are bounded before reading, a language code is letters, digits, '-' and
// '_' only (it builds the dictionary path), and a failed read leaves a clear error.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"

namespace riposte {

class LanguageInfo {
 public:
  std::string Code;
  std::string DeviceCode;
  std::string DictionaryPath;
  std::string Icon;
  std::string Icon2;  // empty for none
  std::string DisplayName;
  std::string Extra1;
  std::string Extra2;  // empty for none
  bool AdjustLayout = false;
  int Index = 0;
  std::string FontName0, FontName1, FontName2;
  engine::Ref<engine::Font> Font0, Font1, Font2;
  float SizeScale = 1.0f;
  float LineSpacing = 1.0f;
  float LineSpacingScale = 1.0f;
  float LanguageHeightScale = 1.0f;

  bool HasFonts() const;
  void ResolveFonts();
};
using LanguageInfoPtr = std::shared_ptr<LanguageInfo>;

class Localization {
 public:
  // Fixed texts.
  static constexpr const char* kMissingTextMarker = "#missing#";
  static constexpr const char* kDefaultAlias = "unknown_item";
  static constexpr const char* kWordJoiner = "\u2060";
  static constexpr const char* kSettingsFile = "languages.xml";
  static constexpr const char* kLanguageFolder = "languages";
  static constexpr const char* kDictionaryExtension = ".xml";
  static constexpr const char* kFontsFolder = "fonts/";
  static constexpr const char* kIconFolder = "flags/";
  // Bounds of the two file formats.
  static constexpr std::size_t kMaxFileBytes = 8u << 20;
  static constexpr int kMaxLanguages = 64;
  static constexpr int kMaxEntries = 200000;
  static constexpr int kMaxDepth = 8;
  // Bounds of a text's references (%key) to other texts: how deeply they nest, and how long a
  // text may grow before its further references stay as written.
  static constexpr std::size_t kMaxReferenceDepth = 16;
  static constexpr std::size_t kMaxExpandedBytes = 64u << 10;

  // Where the files are read from (the data folder); the default is the built-in data set.
  // A reader (`UiHosts::localizationFiles`) replaces it in tests and for downloaded content:
  // (relative name) -> text or none.
  using FileReader = std::function<bool(const std::string& name, std::string& text)>;
  // Runs after each language's dictionary is read, before the language is announced: the
  // downloaded texts of that language go over the built-in ones (`UiHosts::dictionaryOverlay`,
  // language code).
  using DictionaryOverlay = std::function<void(const std::string& code)>;

  static void Init();
  static bool IsInitialised();
  // Forgets everything (tests, restart).
  static void ResetForTests();

  static void SetLanguage(const LanguageInfoPtr& language, bool store);
  static void ChangeLanguage(const LanguageInfoPtr& language, bool stopCycling);
  static LanguageInfoPtr NextLanguage(const LanguageInfoPtr& language);
  static LanguageInfoPtr FindLanguage(const std::string& code);
  static LanguageInfoPtr FindLanguageByDeviceCode(const std::string& code);
  static LanguageInfoPtr GetLanguageAt(int index);
  static std::string JoinLanguageCodes(const std::string& separator);
  static std::string DetectLanguage();
  // Picks the start language from the stored code, else the profile's, then the device
  // language, then the default, and announces it (stopCycling set). False when none fits.
  static bool ChooseStartLanguage(const std::string& storedCode, const std::string& profileCode);
  static bool LoadDictionary(const std::string& path);
  static bool LoadDictionaryText(std::string_view text, const std::string& pathForLog);
  static void MergeEntries(const std::map<std::string, std::string>& entries);
  // Reads a language settings document (Init reads the file through the reader).
  static bool ReadSettingsText(std::string_view text, const std::string& pathForLog);

  static const std::vector<LanguageInfoPtr>& Languages();
  static LanguageInfoPtr CurrentLanguage();
  static const std::string& DefaultLanguageCode();
  static bool DictionaryLoaded();
  static std::size_t DictionarySize();

  static engine::Event<>& LanguageChanged();
  // Every label translates and lays itself out again, in the language it has.
  static void RefreshLabels();

  // Lookup.
  static std::string Get(const std::string& alias, const std::vector<std::string>& arguments = {});
  static bool Contains(const std::string& alias);
  static std::string FindKnownAlias(const std::string& alias);
  static std::string ExpandReferences(const std::string& text);
  static std::string FormatDuration(std::int64_t seconds, bool showSeconds, bool showMinutes,
                                    bool showHours, bool showDays, const std::string& separator,
                                    bool padSeconds, bool padMinutes, bool padHours, bool padDays,
                                    const std::string& secondsUnit, const std::string& minutesUnit,
                                    const std::string& hoursUnit, const std::string& daysUnit);
  // A countdown of at most three parts with ':' and no units: days, hours and minutes from one
  // whole day on, hours, minutes and seconds below.
  static std::string FormatCountdown(std::int64_t seconds);
  static std::string FormatUnixDate(std::int64_t seconds);

  // Fonts and metrics of the current language.
  static engine::Ref<engine::Font> GetFont(int fontType);
  static engine::Ref<engine::Font> LoadFont(const std::string& name);
  static float SizeScale();
  static float DefaultLineSpacing();
  static float LineSpacingScale();
  static float EffectiveHeightScale();
  static bool GetAdjustGlyphs();
  // Each character once, in file order.
  static const std::u32string& GetGlyphSet1();
  static const std::u32string& GetGlyphSet2();
  static const std::u32string& GetGlyphSet3();
  // Whether the markup texts read the current language's glyph sets, alignment flags and height
  // factor: from the first read of the settings on, for the rest of the process.
  static bool TextSourcesReady();
  static float HeightScale();

  // What the service asks of the layers above (the profile's language, the device settings
  // store, the console's language cycling), `UiHosts::localization`; inert by default.
  class Hooks {
   public:
    virtual ~Hooks() = default;
    virtual void StoreLanguage(const std::string& code) { (void)code; }
    virtual void StopCycling() {}
    virtual std::string DeviceLanguageCode() { return {}; }
  };
  static bool IsValidCode(std::string_view code);
};

}  // namespace riposte
