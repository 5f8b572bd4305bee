// Fuzz entry of the language file readers: the first byte picks the settings reader or the
// dictionary reader, the rest is the file; lookups, references and placeholders then run over
// whatever was read, never crashing or hanging.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/text/localization.h"
#include "ui/ui_hosts.h"

namespace riposte::testing {

int FuzzLanguageFile(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 256 * 1024) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  Localization::ResetForTests();
  UiHosts::Modify([&](UiHosts& hosts) {
    hosts.localizationFiles = [](const std::string&, std::string&) { return false; };
  });
  if (data[0] % 2 == 0) {
    Localization::ReadSettingsText(text, "fuzz");
    for (const auto& language : Localization::Languages()) (void)Localization::NextLanguage(language);
    (void)Localization::JoinLanguageCodes(",");
  } else {
    Localization::ReadSettingsText(
        "<localization><fonts/><languages default='f'><language code='f'/></languages>"
        "<glyphSet1/><glyphSet2/><glyphSet3/></localization>",
        "fuzz");
    Localization::SetLanguage(Localization::GetLanguageAt(0), false);
    Localization::LoadDictionaryText(text, "fuzz");
    // Every key looked up with arguments and inline arguments, and as a reference.
    int count = 0;
    for (const std::string& key : {std::string("a"), std::string("b"), std::string(text.substr(0, 16))}) {
      (void)Localization::Get(key, {"x", "$i:y"});
      (void)Localization::Get(key + "{p}{q}");
      (void)Localization::ExpandReferences("%" + key + " %%");
      (void)Localization::FindKnownAlias(key + "_short");
      if (++count > 3) break;
    }
  }
  Localization::ResetForTests();
  UiHosts::Modify([&](UiHosts& hosts) { hosts.localizationFiles = nullptr; });
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_LANGUAGE_FILE
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return riposte::testing::FuzzLanguageFile(data, size);
}
#endif
