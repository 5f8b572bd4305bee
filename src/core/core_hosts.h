#pragma once
// What core calls above it besides the start-up and the screens (`StartupHost`, `ScreenHost`):
// the offer wall's placement on resume, the UI framework's image path and the caches a quality
// level clears.
// The runner installs them all at once at start-up (app/host_install.cpp); a default-made part
// takes the plain path, as each did before: nothing on resume, no image path, the resource
// cache and the engine's unused assets cleared; the vibration, the template
// checks' context, the fight report, the developer dialog, the sound's
// save and the resource loader as each part says.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/input/gamepad_input.h"
#include "core/selftest/template_test_case.h"
#include "core/util/resource_names.h"

namespace riposte {

class ChannelFightReport;

struct CoreHosts {
  // AppRoot: back from the background.
  std::function<void()> resume;
  // ResourceNames::SetSpriteFromPath: points an image at folder + path.
  ResourceNames::SetImagePath imagePath;
  // QualityAssets: each empty part takes its default.
  QualityAssets::Hooks qualityAssets;
  // GamepadInput: the vibration level, the device call and the level selector's preset; none:
  // level 3 and one device call with the intensity.
  GamepadInput::VibrationHooks vibration;
  // TemplateTestCase::ScriptContext: the game's script context; none: templates see no data.
  std::function<TemplateData()> scriptContext;
  // ChannelLog: the fight report's maker; none: one that does nothing.
  std::function<std::shared_ptr<ChannelFightReport>()> fightReportFactory;
  // DebugDialog::ShowAssert: opens the developer checks' dialog; none: no dialog.
  std::function<void(const std::string& title, const std::string& text)> debugDialog;
  // SoundSettings::RequestSave: the settings store's deferred save; none: no save.
  std::function<void()> soundSaveRequest;
  // ResourceCache: loads all assets of a path; none: ResourceLoader::LoadAll below the
  // resource root. A test that installs one clears the cache.
  ResourceCache::LoadAll resourceLoader;
  // GameContent::Service: makes the services kept with the content, right after it is first
  // made; none: the content alone.
  std::function<void()> contentMade;

  static const CoreHosts& Current();
  // Replaces every part; `CoreHosts{}` puts the defaults back.
  static void Install(CoreHosts hosts);
  // Replaces the parts `change` sets, keeping the others (owners and tests that install one).
  template <class Change>
  static void Modify(Change&& change) {
    CoreHosts hosts = Current();
    change(hosts);
    Install(std::move(hosts));
  }
};

}  // namespace riposte
