// Cost of one alias lookup on a 10,000-entry dictionary with caller arguments, placeholders, the
// markup argument decoration and a reference, beside fmt's positional formatting of the same
// text after the same map look-ups (the reference).
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include <fmt/format.h>

#include "platform/engine/number_format.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"

namespace riposte {
namespace {

constexpr int kEntries = 10000;

// Keys run from entry_0 to entry_9999, and entry_name, which each text refers to, makes 10,001.
std::map<std::string, std::string> Entries() {
  std::map<std::string, std::string> entries;
  for (int i = 0; i < kEntries; ++i) {
    entries["entry_" + engine::FormatInt(i)] = "Win {0} fights for {1} and %entry_name today";
  }
  entries["entry_name"] = "Riposte";
  return entries;
}

void Prepare() {
  Localization::ResetForTests();
  UiHosts::Modify([&](UiHosts& hosts) {
    // Answers every file request with an empty table, so the looked-up texts come from
    // MergeEntries alone.
    hosts.localizationFiles = [](const std::string&, std::string& text) {
      text = "<localization><texts/></localization>";
      return true;
    };
  });
  // The single language is also the default, so index 0 below is valid and selects it.
  Localization::ReadSettingsText(
      "<localization><fonts/><languages default='b'><language code='b'/></languages>"
      "<glyphSet1/><glyphSet2/><glyphSet3/></localization>",
      "bench");
  Localization::SetLanguage(Localization::GetLanguageAt(0), false);
  Localization::MergeEntries(Entries());
}

void BM_LocalizationGet(benchmark::State& state) {
  Prepare();
  // The second argument is the one that gets decorated; the reference writes out an icon tag in
  // its place.
  const std::vector<std::string> args = {"3", "$i:coin"};
  for (auto _ : state) {
    benchmark::DoNotOptimize(Localization::Get("entry_5123", args));
  }
}
BENCHMARK(BM_LocalizationGet);

void BM_FmtReference(benchmark::State& state) {
  const std::map<std::string, std::string> entries = Entries();
  // The %entry_name reference becomes {2}, filled from a second look-up, since fmt knows only its
  // own placeholders.
  const std::string pattern = "Win {0} fights for {1} and {2} today";
  for (auto _ : state) {
    // The text found is not the one formatted; the look-up is there for its cost. Entries supplies
    // both keys, so neither result needs a check against end.
    const std::string& text = entries.find("entry_5123")->second;
    benchmark::DoNotOptimize(text);
    const std::string& name = entries.find("entry_name")->second;
    // Made anew in each pass, so building the decorated argument counts in the time.
    std::string decorated = "<icon name=coin scale=1 offset=0/>";
    benchmark::DoNotOptimize(fmt::format(fmt::runtime(pattern), "3", decorated, name));
  }
}
BENCHMARK(BM_FmtReference);

}  // namespace
}  // namespace riposte
