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

struct Entry {
  std::string name;
  std::function<void()> reset;
};

std::vector<Entry>& entries() {
  static auto* list = new std::vector<Entry>();
  return *list;
}

void EnsureEngineEntries() {
  static bool added = false;
  if (added) return;
  added = true;
  // The engine's entries go before any a kit added earlier.
  std::vector<Entry> kits = std::move(entries());
  entries().clear();
  detail::AddEngineResets();
  for (auto& e : kits) TestResets::Add(std::move(e.name), std::move(e.reset));
}

}  // namespace

void TestResets::Add(std::string name, std::function<void()> reset) {
  if (!reset) return;
  auto& list = entries();
  for (auto& e : list) {
    if (e.name == name) {
      e.reset = std::move(reset);
      return;
    }
  }
  list.push_back({std::move(name), std::move(reset)});
}

void TestResets::Remove(const std::string& name) {
  std::erase_if(entries(), [&](const Entry& e) { return e.name == name; });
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
  const std::vector<Entry> list = entries();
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
