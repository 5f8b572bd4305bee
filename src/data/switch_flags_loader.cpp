/*
 * Fills the shared switch state from one configuration section, writing each value straight into
 * it as it is read. Three switches tolerate a missing child, while those read through flag, number
 * and real need theirs. The same section also feeds the display scale profile and the memory
 * thresholds on the way.
 */
#include "base/switch_flags.h"
#include "data/config_error.h"
#include "data/config_loader.h"
#include "data/config_names.h"
#include "data/display_settings.h"
#include "data/game_constants.h"
#include "data/xml_ext.h"
#include "data/xml_utils.h"

namespace riposte {

// Reads in table order; a missing kind-B child throws, and what was read before it stays.
void SwitchFlagsLoader::Load(pugi::xml_node section) {
  namespace nm = names::master;
  // A null pugixml node answers child() with another null node, so without this check the first
  // three switches would be set to false before a required child failed.
  if (!section) throw ConfigError("Switch flags: section missing");
  SwitchFlags::State& s = SwitchFlags::Mutable();
  // The first attribute of the switch's child, whatever its name; false without one.
  auto first = [&section](const char* name) {
    return XmlUtils::ParseBool(XmlExt::GetFirstAttribute(section.child(name)), false);
  };
  // The default covers only the attribute: RequireChild runs first, so a missing child never
  // reaches it. The same holds for number and real.
  auto flag = [&section](const char* name, bool def) {
    return XmlExt::GetBool(RequireChild(section, name).attribute(nm::SwitchOnAttribute), def);
  };
  auto number = [&section](const char* name, int32_t def) {
    return XmlExt::GetInt(RequireChild(section, name).attribute(nm::SwitchValueAttribute), def);
  };
  auto real = [&section](const char* name, float def) {
    return XmlExt::GetFloat(RequireChild(section, name).attribute(nm::SwitchValueAttribute), def);
  };
  s.get1 = first(nm::SwitchNewsParameterElement);
  s.get27 = first(nm::SwitchLocalContentElement);
  s.preloadBinaryData = first(nm::SwitchVerboseConstantsElement);
  s.get2 = flag(nm::SwitchSecondElement, false);
  s.get3 = flag(nm::SwitchIntroVideoElement, true);
  s.get4 = flag(nm::SwitchHudIndicatorElement, true);
  s.get5 = flag(nm::SwitchFifthElement, false);
  s.get6 = flag(nm::SwitchOpponentAutoElement, true);
  s.get7 = flag(nm::SwitchSeventhElement, false);
  s.get8 = flag(nm::SwitchEighthElement, false);
  s.get9 = flag(nm::SwitchNinthElement, false);
  // Angle and scale go through their clamps before they are stored, while the factor between them
  // is stored as read.
  s.hudAngle = SwitchFlags::ClampHudAngle(real(nm::SwitchHudAngleElement, 0.0f));
  s.hudFactor = real(nm::SwitchHudFactorElement, 0.0f);
  s.hudScale = SwitchFlags::ClampHudScale(real(nm::SwitchHudScaleElement, 1.0f));
  s.get0 = flag(nm::SwitchFightReportElement, false);
  s.fightReportSwitch = s.get0;
  s.notifications = flag(nm::SwitchNotificationsElement, false);
  s.toastSwitch = flag(nm::SwitchToastElement, false);
  s.shopDurationOverride = number(nm::SwitchShopDurationElement, -1);
  s.get25 = flag(nm::SwitchTwentyFifthElement, false);
  s.get26 = flag(nm::SwitchFightExtrasElement, false);
  s.int7 = number(nm::SwitchSettingsTimeoutElement, 10000);
  s.int8 = number(nm::SwitchSettingsRetryElement, 5000);
  // The sign-in wait never fails: a missing child means the long default.
  pugi::xml_node wait = section.child(nm::SwitchSignInWaitElement);
  // There are two defaults here: a missing child gives 15000, but a child that lacks the value
  // attribute gives 0.
  s.int11 = wait ? XmlExt::GetInt(wait.attribute(nm::SwitchValueAttribute), 0) : 15000;
  s.int12 = number(nm::SwitchAnalyticsFirstElement, 5000);
  s.int13 = number(nm::SwitchPackBusyElement, 500);
  s.int14 = number(nm::SwitchAnalyticsSecondElement, 5000);
  s.get10 = flag(nm::SwitchTenthElement, false);
  s.raidLobbyConfigKind = number(nm::SwitchRaidLobbyElement, 1);
  DisplayScaleProfile::Instance().Load(section);
  GameConstants::LoadMemoryThresholds(RequireChild(section, nm::SwitchMemoryElement));
  s.get76 = flag(nm::SwitchItemFlagsElement, false);
  // Only the presence of the gate child counts, not its attributes. Without it hubConfigSwitch
  // keeps its earlier value and the hub child may be missing; with it the hub child is required.
  if (!section.child(nm::SwitchGateElement)) return;
  s.hubConfigSwitch = flag(nm::SwitchHubElement, false);
}

}  // namespace riposte
