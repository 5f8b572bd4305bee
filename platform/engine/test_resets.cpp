#include "platform/engine/test_resets.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <utility>

namespace engine {

namespace detail {
// The engine's own entries, defined beside the host (player_loop.cpp).
void AddEngineResets();
}  // namespace detail

namespace {

struct TestResetsEntry {
  std::string name;
  std::function<void()> reset;
  int stage = TestResets::kKitStage;
};

std::vector<TestResetsEntry>& entries() {
  static auto* list = new std::vector<TestResetsEntry>();
  return *list;
}

void EnsureEngineEntries() {
  static bool added = false;
  if (added) return;
  added = true;
  // Their stage puts them before every entry added earlier.
  detail::AddEngineResets();
}

}  // namespace

void TestResets::Add(std::string name, std::function<void()> reset, int stage) {
  if (!reset) return;
  auto& list = entries();
  for (auto& e : list) {
    if (e.name == name && e.stage == stage) {
      e.reset = std::move(reset);
      return;
    }
  }
  std::erase_if(list, [&](const TestResetsEntry& e) { return e.name == name; });
  // After the last entry of its stage or an earlier one.
  auto at = std::find_if(list.begin(), list.end(),
                         [&](const TestResetsEntry& e) { return e.stage > stage; });
  list.insert(at, {std::move(name), std::move(reset), stage});
}

void TestResets::Remove(const std::string& name) {
  std::erase_if(entries(), [&](const TestResetsEntry& e) { return e.name == name; });
}

std::vector<std::string> TestResets::Names() {
  EnsureEngineEntries();
  std::vector<std::string> names;
  for (const auto& e : entries()) names.push_back(e.name);
  return names;
}

void TestResets::RunAll() {
  EnsureEngineEntries();
  // A reset may add entries (a kit starting again): run over a copy.
  const std::vector<TestResetsEntry> list = entries();
  for (const auto& e : list) {
    try {
      e.reset();
    } catch (const std::exception& ex) {
      // The log itself may be what is being reset: stderr is the one safe place.
      std::fputs(("test reset '" + e.name + "' failed: " + ex.what() + "\n").c_str(), stderr);
    } catch (...) {
      std::fputs(("test reset '" + e.name + "' failed\n").c_str(), stderr);
    }
  }
}

}  // namespace engine
