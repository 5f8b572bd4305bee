/*
 * Registers two windows through one template, whose lambda puts a ClanProfileForm inside the
 * shared window look and hands the window's title label to the form. The prefab and the window
 * class are checked separately, so a repeated call adds nothing and a half-done registration is
 * completed.
 */
#include "screens/windows/clan_form_prefabs.h"

#include "online/clans/clan_profile_window.h"
#include "online/clans/create_clan_window.h"
#include "screens/internal/windows/window_prefab.h"

namespace riposte {
namespace {

// The window look with the form under the title; the form's title is the window's own.
template <class T>
void RegisterForm(const char* path, const char* typeName) {
  if (!engine::Prefabs::IsRegistered(path)) {
    engine::Prefabs::Register(path, typeName, [](engine::GameObject& root) {
      auto window = root.AddComponent<T>();
      auto bodyText = window_prefab::Build(root, *window);
      if (bodyText) bodyText->gameObject()->SetActive(false);
      auto holder = window_prefab::Child("FormHolder", root, {860.0f, 600.0f}, {0.0f, -30.0f});
      window->formHolder = holder->transform();
      auto formRoot = window_prefab::Child("ClanProfileForm", *holder, {860.0f, 600.0f}, {0.0f, 0.0f});
      window->form = ClanProfileForm::BuildInto(*formRoot);
      // The form's own title is hidden before its reference is redirected. In the other order the
      // window's title would be switched off instead.
      if (window->form->titleLabel) window->form->titleLabel->gameObject()->SetActive(false);
      window->form->titleLabel = window->titleLabel;
    });
  }
  if (UiRoot::TypeNameOf(typeid(T)).empty()) UiRoot::RegisterWindowPrefab<T>(typeName, path);
}

}  // namespace

void ClanFormPrefabs::Register() {
  RegisterForm<CreateClanWindow>(kCreatePath, CreateClanWindow::kTypeName);
  RegisterForm<ClanProfileWindow>(kProfilePath, ClanProfileWindow::kTypeName);
}

}  // namespace riposte
