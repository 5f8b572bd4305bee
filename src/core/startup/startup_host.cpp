/*
 * Supplies what the start-up falls back on when no owner has installed a host: native dialogs with
 * built-in English texts, a plain loader image and the slot that holds the current host. Current()
 * puts a default StartupHost into an empty slot, so its callers get a non-null pointer, and
 * Install swaps the slot's content. The last dialog sits in a second slot, which Install empties
 * as well.
 */
#include "core/startup/startup_host.h"

#include "device/native_dialog.h"
#include "foundation/host_registry.h"
#include "foundation/log.h"
#include "device/resources.h"

namespace riposte {
namespace {

// Known to the host registry as soon as this file is linked in.
RegisteredHost& HostRegistration() {
  // A function-local static is built on the first call, so Install can reach the registration even
  // from another file's static initialiser. The callback gives the registry a way back to the
  // defaults.
  static RegisteredHost host("StartupHost", [] { StartupHost::Install(nullptr); });
  return host;
}
[[maybe_unused]] const bool kStartupHostHostRegistered = (HostRegistration(), true);

std::shared_ptr<StartupHost>& Installed() {
  static std::shared_ptr<StartupHost> host;
  return host;
}

std::shared_ptr<NativeDialog>& Dialog() {
  static std::shared_ptr<NativeDialog> dialog;
  return dialog;
}

void ShowDialog(const FatalTexts& texts, std::function<void()> onClosed) {
  auto dialog = std::make_shared<NativeDialog>(texts.title, texts.text);
  dialog->AddButton(texts.button, onClosed);
  dialog->SetCloseHandler(onClosed);
  // Stored before Show so that ShownDialog() already answers while Show runs; the slot then holds
  // a reference until another dialog or Install replaces it.
  Dialog() = dialog;
  dialog->Show();
}

}  // namespace

FatalTexts StartupHost::FatalErrorTexts() {
  return {"Error", "The game could not start. Please reinstall it or contact support.", "OK"};
}

FatalTexts StartupHost::KeptFilesTexts() {
  return {"Saved progress", "Your saved progress failed its check; it is kept and used, and signed anew when it is next saved.",
          "OK"};
}

void StartupHost::ShowFatalError(const std::string& message, std::function<void()> onClosed) {
  Log::Error(message);
  ShowDialog(FatalErrorTexts(), std::move(onClosed));
}

void StartupHost::ShowDamagedFilesMessage(const FatalTexts& texts, std::function<void()> onClosed) {
  ShowDialog(texts, std::move(onClosed));
}

std::shared_ptr<NativeDialog> StartupHost::ShownDialog() { return Dialog(); }

std::shared_ptr<StartupHost> StartupHost::Current() {
  auto& host = Installed();
  if (!host) host = std::make_shared<StartupHost>();
  return host;
}

engine::Ref<engine::Image> StartupHost::AddLoaderImage(engine::GameObject& object) {
  return object.AddComponent<engine::Image>();
}

bool StartupHost::ShowLoaderImage(engine::Image& image, const std::string& prefix, const std::string& path) {
  // With the interface's pictures, under the game's resource root.
  auto sprite = device::Resources::Load<engine::Sprite>(prefix + path);
  image.set_sprite(sprite);
  return static_cast<bool>(sprite);
}

void StartupHost::Install(std::shared_ptr<StartupHost> host) {
  // Must come before the move below, which leaves `host` null.
  HostRegistration().MarkInstalled(host != nullptr);
  Installed() = std::move(host);
  Dialog() = nullptr;
}

}  // namespace riposte
