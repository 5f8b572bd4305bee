#pragma once
// Screen 7 built by code: a dark backdrop, the title, two tabs of option rows (sound: the two
// volumes, the controller setting and the user; game: the language, the tab popup and the way
// back), the saved users' slots under them, the control hints at the bottom and the tab popup
// over everything; the screen's three video clips. Every row moves to the other tab with actions
// 19 and 21 and opens the popup with action 3.
#include "platform/engine/game_object.h"
#include "screens/options_screen.h"

namespace riposte {

struct OptionsPrefab {
  static constexpr const char* kRootName = "OptionsScreen";
  static constexpr const char* kTabButtonPath = "UI/Options/TabButton";
  static constexpr const char* kTitle = "options_title";
  static constexpr const char* kSoundVolume = "options_sound_volume";
  static constexpr const char* kMusicVolume = "options_music_volume";
  static constexpr const char* kController = "options_controller";
  static constexpr const char* kUser = "options_user";
  static constexpr const char* kLanguage = "options_language";
  static constexpr const char* kTabs = "options_tabs";
  static constexpr const char* kBack = "options_back";
  static constexpr const char* kSoundPage = "options_page_sound";
  static constexpr const char* kGamePage = "options_page_game";
  // The hints: the popup's close and step, a row's select, change and back.
  static constexpr int kHintSelect = 510;
  static constexpr int kHintChange = 511;
  static constexpr int kHintBack = 512;
  static constexpr const char* kHintAliases[5] = {"options_hint_close", "options_hint_tabs", "options_hint_select",
                                                  "options_hint_change", "options_hint_back"};

  static constexpr int kUserSlots = 3;

  // The scene's root with its canvas and screen.
  static engine::Ref<OptionsScreen> Build();
  static void RegisterTabButton();
};

}  // namespace riposte
