#pragma once
// Small configuration sections other folders only read: presentation timings, the game's links
// and environment name, and the links from fight situations to shop offers. Loaded once by the
// configuration loader; a missing section keeps every default. Main thread.
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

class UiTimings {
 public:
  // Each value is the first attribute of its named child; a missing child keeps the default.
  static void Load(pugi::xml_node section);
  static void Reset();

  // Floating labels' duration and the delay of the screens' timed calls.
  static float GetPopupSeconds();
  static void SetPopupSeconds(float value);
  // Period in frames of the pulsing highlight (at least 1 is used).
  static int GetPulseFrames();
  static void SetPulseFrames(int value);
  // How long a hint popup shows, in seconds; 0 when the section gives none.
  static float GetHintSeconds();
  static void SetHintSeconds(float value);
  static float GetStepFloatDefault();
  static void SetStepFloatDefault(float value);
  // sin(pi / period * frame) * 0.5 + 0.5.
  static float PulseBrightness(int frame);
  // The next frame of the pulse counter: it restarts at 0 once it exceeds the period.
  static int NextPulseFrame(int frame);
};

struct ContactTexts {
  std::string First;
  std::string Second;
};

class LinksSection {
 public:
  static void Load(pugi::xml_node section);
  static void Reset();

  static const std::string& GetNoticeText();
  static void SetNoticeText(std::string value);
  static const ContactTexts& GetContactTexts();
  static void SetContactTexts(ContactTexts value);
  static const std::optional<std::string>& GetNoticeText2();
  static void SetNoticeText2(std::optional<std::string> value);
  static bool GetProgressReporting();
  static void SetProgressReporting(bool value);
  // The two addresses opened in the browser: only http(s) addresses are kept, others read as
  // none and are logged.
  static const std::optional<std::string>& GetSettingsUrl();
  static void SetSettingsUrl(std::optional<std::string> value);
  static const std::optional<std::string>& GetDialogUrl();
  static void SetDialogUrl(std::optional<std::string> value);
  static const std::string& GetEnvironmentName();
  static void SetEnvironmentName(std::string value);

  static bool IsWebAddress(const std::string& text);
};

struct OfferLink {
  std::optional<std::string> Kind;
  std::optional<std::string> Key;
  std::optional<std::string> OfferId;
  void Load(pugi::xml_node element);
};

class OfferLinkList {
 public:
  static constexpr size_t kMaxLinks = 1024;
  static OfferLinkList& Instance();
  // Clears the list, then one link per element child in document order.
  void Load(pugi::xml_node section);
  // The first link of the key (exact, case-sensitive), else none.
  const OfferLink* Find(const std::string& key) const;
  const std::vector<OfferLink>& Links() const { return links_; }
  void Clear() { links_.clear(); }

 private:
  std::vector<OfferLink> links_;
};

// Registers the three readers with the configuration sections.
void InstallSettingsSections();

namespace settings_section_names {
inline constexpr const char* kPopupSeconds = "popup";
inline constexpr const char* kPulseFrames = "pulse";
inline constexpr const char* kStepFloat = "stepFloat";
inline constexpr const char* kHintSeconds = "hint";
inline constexpr const char* kText = "text";
inline constexpr const char* kSecondText = "text2";
inline constexpr const char* kValue = "value";
inline constexpr const char* kLinks = "links";
inline constexpr const char* kContact = "contact";
inline constexpr const char* kNotice = "notice";
inline constexpr const char* kSwitch = "progress";
inline constexpr const char* kSettings = "settings";
inline constexpr const char* kDialog = "dialog";
inline constexpr const char* kEnvironment = "environment";
inline constexpr const char* kEnvironmentName = "name";
inline constexpr const char* kKind = "kind";
inline constexpr const char* kKey = "key";
inline constexpr const char* kOffer = "offer";
// The tutorial section's attributes; the reaction section's threshold and its two child lists.
inline constexpr const char* kGift = "gift";
inline constexpr const char* kHintDuration = "hintDuration";
inline constexpr const char* kThreshold = "threshold";
inline constexpr const char* kReactionName = "name";
inline constexpr const char* kReactionEntry = "entry";
inline constexpr const char* kReactionText = "value";
}  // namespace settings_section_names

// The tutorial's settings: the free gift item and how long a fight hint shows.
struct TutorialSettings {
  std::string GiftItemId;
  float HintDuration = 0.0f;
  static TutorialSettings& Instance();
  // The two attributes of the section; a missing one keeps the default.
  static void Load(pugi::xml_node section);
  static void Reset();
};

// What the move selector reads of reactions: named entries and the health fraction of the
// opponent at or below which guarded reactions are left out.
struct ReactionSettings {
  static constexpr size_t kMaxEntries = 256;
  std::vector<std::string> Names;
  std::vector<std::string> Entries;
  float Threshold = 0.0f;
  static ReactionSettings& Instance();
  // Clears the lists, then the threshold attribute and one text per name or entry child.
  static void Load(pugi::xml_node section);
  static void Reset();
};

}  // namespace riposte
