/*
 * Parses five configuration sections into process-wide settings and hands them out through static
 * accessors or shared instances. InstallSettingsSections registers a reader for each section; the
 * readers copy text and numbers out of the XML, so no node is held after a load. Getters that
 * return references see later loads, setter calls and resets. Fallbacks differ: some fields return
 * to a default when their XML is missing, others keep the value they had.
 */
#include "content/rules/settings_sections.h"

#include <cstring>

#include <algorithm>

#include "data/config_sections.h"
#include "data/xml_ext.h"
#include "data/xml_utils.h"
#include "foundation/log.h"
#include "platform/engine/ascii.h"
#include "platform/engine/mathf.h"

namespace riposte {

namespace {
namespace sn_settings_section = settings_section_names;

// Getters return these values before a load and after Reset. UiTimings::Load repeats them as
// fallbacks, so a default has to be changed in both places.
struct Timings {
  float popupSeconds = 1.0f;
  int pulseFrames = 120;
  float stepFloatDefault = 0.0f;
  float hintSeconds = 0.0f;
};
Timings& T() {
  static Timings t;
  return t;
}

struct Links {
  std::string noticeText;
  ContactTexts contact;
  std::optional<std::string> noticeText2;
  bool progressReporting = false;
  std::optional<std::string> settingsUrl;
  std::optional<std::string> dialogUrl;
  std::string environmentName;
};
Links& L() {
  static Links l;
  return l;
}

pugi::xml_attribute FirstAttribute(pugi::xml_node section, const char* child) {
  return XmlExt::GetFirstAttribute(section.child(child));
}

// Keeps absent and empty apart: a missing attribute, or a null node, gives nullopt, while an
// attribute with empty text gives an empty string.
std::optional<std::string> OptionalText(pugi::xml_node e, const char* name) {
  pugi::xml_attribute a = e.attribute(name);
  if (!a) return std::nullopt;
  return std::string(a.value());
}

// Only web addresses reach the browser.
std::optional<std::string> WebAddress(std::optional<std::string> text, const char* what) {
  // Absent text passes through without a log entry; text that is present but fails the check is
  // reported, even when empty.
  if (text && !LinksSection::IsWebAddress(*text)) {
    Log::ErrorFormat("Links: the {0} address is not a web address and is ignored", what);
    return std::nullopt;
  }
  return text;
}

}  // namespace

void UiTimings::Load(pugi::xml_node section) {
  T().popupSeconds =
      XmlUtils::GetFloat(FirstAttribute(section, sn_settings_section::kPopupSeconds), 1.0f);
  T().pulseFrames =
      XmlUtils::GetInt(FirstAttribute(section, sn_settings_section::kPulseFrames), 120);
  T().stepFloatDefault =
      XmlUtils::GetFloat(FirstAttribute(section, sn_settings_section::kStepFloat), 0.0f);
  T().hintSeconds =
      XmlUtils::GetFloat(FirstAttribute(section, sn_settings_section::kHintSeconds), 0.0f);
}
void UiTimings::Reset() { T() = Timings(); }
float UiTimings::GetPopupSeconds() { return T().popupSeconds; }
void UiTimings::SetPopupSeconds(float value) { T().popupSeconds = value; }
int UiTimings::GetPulseFrames() { return T().pulseFrames; }
void UiTimings::SetPulseFrames(int value) { T().pulseFrames = value; }
float UiTimings::GetHintSeconds() { return T().hintSeconds; }
void UiTimings::SetHintSeconds(float value) { T().hintSeconds = value; }
float UiTimings::GetStepFloatDefault() { return T().stepFloatDefault; }
void UiTimings::SetStepFloatDefault(float value) { T().stepFloatDefault = value; }

// Over one period the value rises from the middle to full and returns. With 120 frames, frame 0
// gives 0.5, frame 60 gives sin(pi / 2) * 0.5 + 0.5 = 1, and frame 120 is back at about 0.5. The
// floor of 1 prevents a division by zero.
float UiTimings::PulseBrightness(int frame) {
  const float period = static_cast<float>(std::max(1, T().pulseFrames));
  return engine::Mathf::Sin(engine::Mathf::PI / period * static_cast<float>(frame)) * 0.5f + 0.5f;
}

// The period itself is still a valid frame: with 120, frame 119 leads to 120 and 120 leads to 0.
// The floor of 1 has to match the one in PulseBrightness, or counter and wave disagree for
// settings below 1.
int UiTimings::NextPulseFrame(int frame) {
  const int next = frame + 1;
  return next > std::max(1, T().pulseFrames) ? 0 : next;
}

void LinksSection::Load(pugi::xml_node section) {
  Links& l = L();
  // The notice text comes from the first element, whatever its name; comments and text nodes
  // before it are skipped. With no element at all, first ends as a null node and the notice text
  // becomes empty.
  pugi::xml_node first = section.first_child();
  while (first && first.type() != pugi::node_element) first = first.next_sibling();
  l.noticeText = first.attribute(sn_settings_section::kText).value();
  pugi::xml_node links = section.child(sn_settings_section::kLinks);
  // This child and the next three write only when present, so on a repeated load an absent one
  // leaves the former value standing. The dialog address and the environment name are assigned on
  // every load.
  if (pugi::xml_node contact = links.child(sn_settings_section::kContact)) {
    l.contact = {contact.attribute(sn_settings_section::kText).value(),
                 contact.attribute(sn_settings_section::kSecondText).value()};
  }
  if (pugi::xml_node notice = links.child(sn_settings_section::kNotice))
    l.noticeText2 = OptionalText(notice, sn_settings_section::kText);
  if (pugi::xml_node on = links.child(sn_settings_section::kSwitch)) {
    l.progressReporting = XmlUtils::ParseBool(on.attribute(sn_settings_section::kValue), false);
  }
  if (pugi::xml_node settings = links.child(sn_settings_section::kSettings)) {
    l.settingsUrl = WebAddress(OptionalText(settings, sn_settings_section::kText), "settings");
  }
  // Without its dialog child the links element gives no dialog address.
  l.dialogUrl = WebAddress(
      OptionalText(links.child(sn_settings_section::kDialog), sn_settings_section::kText),
      "dialog");
  l.environmentName = section.child(sn_settings_section::kEnvironment)
                          .child(sn_settings_section::kEnvironmentName)
                          .attribute(sn_settings_section::kText)
                          .value();
}

void LinksSection::Reset() { L() = Links(); }
const std::string& LinksSection::GetNoticeText() { return L().noticeText; }
void LinksSection::SetNoticeText(std::string value) { L().noticeText = std::move(value); }
const ContactTexts& LinksSection::GetContactTexts() { return L().contact; }
void LinksSection::SetContactTexts(ContactTexts value) { L().contact = std::move(value); }
const std::optional<std::string>& LinksSection::GetNoticeText2() { return L().noticeText2; }
void LinksSection::SetNoticeText2(std::optional<std::string> value) { L().noticeText2 = std::move(value); }
bool LinksSection::GetProgressReporting() { return L().progressReporting; }
void LinksSection::SetProgressReporting(bool value) { L().progressReporting = value; }
const std::optional<std::string>& LinksSection::GetSettingsUrl() { return L().settingsUrl; }
void LinksSection::SetSettingsUrl(std::optional<std::string> value) {
  L().settingsUrl = WebAddress(std::move(value), "settings");
}
const std::optional<std::string>& LinksSection::GetDialogUrl() { return L().dialogUrl; }
void LinksSection::SetDialogUrl(std::optional<std::string> value) {
  L().dialogUrl = WebAddress(std::move(value), "dialog");
}
const std::string& LinksSection::GetEnvironmentName() { return L().environmentName; }
void LinksSection::SetEnvironmentName(std::string value) { L().environmentName = std::move(value); }

// The size test is strict, so a scheme with nothing after it is refused: the shorter prefix has 7
// characters, so a text needs at least 8. What follows the scheme is not examined.
bool LinksSection::IsWebAddress(const std::string& text) {
  auto starts = [&](std::string_view prefix) {
    return text.size() > prefix.size() &&
           engine::EqualsIgnoreCaseAscii(std::string_view(text).substr(0, prefix.size()), prefix);
  };
  return starts("https://") || starts("http://");
}

void OfferLink::Load(pugi::xml_node e) {
  Kind = OptionalText(e, sn_settings_section::kKind);
  Key = OptionalText(e, sn_settings_section::kKey);
  OfferId = OptionalText(e, sn_settings_section::kOffer);
}

OfferLinkList& OfferLinkList::Instance() {
  static OfferLinkList list;
  return list;
}

void OfferLinkList::Load(pugi::xml_node section) {
  links_.clear();
  for (pugi::xml_node child : section.children()) {
    if (child.type() != pugi::node_element) continue;
    // Tested before the element is read: 1024 links are kept, and the 1025th element ends the load
    // with a single log entry.
    if (links_.size() >= kMaxLinks) {
      Log::ErrorFormat("Offer links: more than {0}, the rest is ignored", kMaxLinks);
      return;
    }
    OfferLink link;
    link.Load(child);
    links_.push_back(std::move(link));
  }
}

// A link without a key never matches, not even an empty search key. The returned pointer refers
// into the list, so it must not be kept across a Load or Clear.
const OfferLink* OfferLinkList::Find(const std::string& key) const {
  for (const OfferLink& link : links_) {
    if (link.Key && *link.Key == key) return &link;
  }
  return nullptr;
}

namespace {
constexpr const char* kGiftAttribute = settings_section_names::kGift;
constexpr const char* kHintAttribute = settings_section_names::kHintDuration;
constexpr const char* kSettingsSectionsThresholdAttribute = settings_section_names::kThreshold;
constexpr const char* kNameElement = settings_section_names::kReactionName;
constexpr const char* kEntryElement = settings_section_names::kReactionEntry;
constexpr const char* kTextAttribute = settings_section_names::kReactionText;
}  // namespace

TutorialSettings& TutorialSettings::Instance() {
  static TutorialSettings settings;
  return settings;
}

// Falls back to the current values of the shared instance, so a second load with an attribute
// missing keeps the earlier value until Reset. A gift attribute that is present but empty does
// clear the id.
void TutorialSettings::Load(pugi::xml_node section) {
  TutorialSettings& s = Instance();
  if (pugi::xml_attribute gift = section.attribute(kGiftAttribute)) s.GiftItemId = gift.value();
  s.HintDuration = XmlUtils::GetFloat(section.attribute(kHintAttribute), s.HintDuration);
}

void TutorialSettings::Reset() { Instance() = TutorialSettings(); }

ReactionSettings& ReactionSettings::Instance() {
  static ReactionSettings settings;
  return settings;
}

void ReactionSettings::Load(pugi::xml_node section) {
  ReactionSettings& s = Instance();
  s.Names.clear();
  s.Entries.clear();
  s.Threshold = XmlUtils::GetFloat(section.attribute(kSettingsSectionsThresholdAttribute), 0.0f);
  for (pugi::xml_node child : section.children()) {
    if (child.type() != pugi::node_element) continue;
    std::vector<std::string>* list = std::strcmp(child.name(), kNameElement) == 0    ? &s.Names
                                     : std::strcmp(child.name(), kEntryElement) == 0 ? &s.Entries
                                                                                      : nullptr;
    if (list == nullptr) continue;
    if (list->size() >= kMaxEntries) {
      Log::Error("Reaction settings: too many names or entries; the rest is ignored");
      // Goes on instead of stopping, because each list has its own limit of 256 and the other may
      // still have room. Each surplus element logs again.
      continue;
    }
    // A missing text attribute still adds an empty string, so list positions keep following the
    // order of the elements.
    list->push_back(child.attribute(kTextAttribute).value());
  }
}

void ReactionSettings::Reset() { Instance() = ReactionSettings(); }

void InstallSettingsSections() {
  using K = ConfigSection;
  ConfigSections::Register(K::TutorialSettings, [](pugi::xml_node s) { TutorialSettings::Load(s); });
  ConfigSections::Register(K::ReactionSettings, [](pugi::xml_node s) { ReactionSettings::Load(s); });
  ConfigSections::Register(K::UiTimings, [](pugi::xml_node s) { UiTimings::Load(s); });
  ConfigSections::Register(K::Links, [](pugi::xml_node s) { LinksSection::Load(s); });
  // This Load is a non-static member, so the reader has to go through the shared instance.
  ConfigSections::Register(K::OfferLinks, [](pugi::xml_node s) { OfferLinkList::Instance().Load(s); });
}

}  // namespace riposte
