// The fatal start-up dialog's texts: built in before a dictionary is loaded, then in the
// current language, from the game's start-up host.
#include <gtest/gtest.h>

#include "app/profile_host.h"
#include "core/startup/startup_host.h"
#include "support/engine_fixture.h"
#include "ui/text/localization.h"

namespace riposte::app {
namespace {

// Compares the fatal dialog's texts from the plain start-up host with those of the game's host,
// then follows the game's host through English and German. The language state is shared, so the
// order counts: the built-in texts must be read before Localization::Init.
class FatalTextsTest : public engine::testing::EngineTest {
 protected:
};

TEST_F(FatalTextsTest, TheDialogSpeaksTheCurrentLanguageOnceADictionaryIsLoaded) {
  const FatalTexts builtIn = StartupHost().FatalErrorTexts();
  const FatalTexts before = MakeGameStartupHost()->FatalErrorTexts();
  EXPECT_EQ(before.title, builtIn.title);
  EXPECT_EQ(before.text, builtIn.text);
  EXPECT_EQ(before.button, builtIn.button);

  Localization::Init();
  // Both asserts stop the test early, since the texts below depend on a loaded dictionary that
  // starts in English.
  ASSERT_TRUE(Localization::DictionaryLoaded());
  ASSERT_EQ(Localization::CurrentLanguage()->Code, "en");
  const FatalTexts english = MakeGameStartupHost()->FatalErrorTexts();
  EXPECT_EQ(english.title, "Error");
  EXPECT_EQ(english.text, "The game could not start. Please reinstall it or contact support.");
  EXPECT_EQ(english.button, "OK");

  Localization::SetLanguage(Localization::FindLanguage("de"), false);
  const FatalTexts german = MakeGameStartupHost()->FatalErrorTexts();
  EXPECT_EQ(german.title, "Fehler");
  EXPECT_EQ(german.text,
            "Das Spiel konnte nicht starten. Bitte installiere es neu oder wende dich an den Support.");
  // The button reads the same in both languages, so only the title and text prove the switch.
  EXPECT_EQ(german.button, "OK");
}

}  // namespace
}  // namespace riposte::app
