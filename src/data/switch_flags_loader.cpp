#include "core/base/switch_flags.h"
#include "data/config_error.h"
#include "data/config_loader.h"
#include "data/config_names.h"
#include "data/display_settings.h"
#include "data/game_constants.h"
#include "data/xml_ext.h"
#include "data/xml_utils.h"

namespace riposte {

void SwitchFlagsLoader::Load(pugi::xml_node section) {
  namespace nm = names::master;
  if (!section) throw ConfigError("Switch flags: section missing");
  // The first attribute of the switch's child, whatever its name; false without one.
  auto first = [&section](const char* name) {
    return XmlUtils::ParseBool(XmlExt::GetFirstAttribute(section.child(name)), false);
  };
  SwitchFlags::SetGet1(first(nm::SwitchNewsParameterElement));
  SwitchFlags::SetGet27(first(nm::SwitchLocalContentElement));
  SwitchFlags::SetVerboseConstants(first(nm::SwitchVerboseConstantsElement));
  DisplayScaleProfile::Instance().Load(section);
  GameConstants::LoadMemoryThresholds(RequireChild(section, nm::SwitchMemoryElement));
}

}  // namespace riposte
