#pragma once
// A list screen over numbered entries and the list-screen base it stands on. The base's list
// view holds the entries and the selected one; selecting before the view is ready is logged as
// an error (the entry is still taken). The entry list screen captions the selected entry with
// its number and name and forwards a chosen entry to its list view. Main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"

namespace riposte {

struct ListScreenEntry {
  std::int32_t id = -1;
  std::int32_t number = 0;
  std::string name;
};

class EntryListView : public engine::MonoBehaviour {
 public:
  const char* TypeName() const override { return "EntryListView"; }

  // What the view's content does when asked (its rows' refresh); none without content.
  std::function<void()> contentAction;
  // Shows the selected entry (the screen's caption, the row's highlight).
  std::function<void(const ListScreenEntry&)> show;

  void SetEntries(std::vector<ListScreenEntry> entries) { entries_ = std::move(entries); }
  const std::vector<ListScreenEntry>& Entries() const { return entries_; }
  bool IsReady() const { return ready_; }
  void SetReady(bool ready) { ready_ = ready; }

  // Runs the content's action and forgets the selected entry.
  void InvokeContent();
  void Select(const ListScreenEntry& entry);
  const std::optional<ListScreenEntry>& Selected() const { return selected_; }

 private:
  std::vector<ListScreenEntry> entries_;
  std::optional<ListScreenEntry> selected_;
  bool ready_ = false;
};

class ListScreenBase : public engine::MonoBehaviour {
 public:
  engine::Ref<EntryListView> list;

  // Readies the list view (found among the screen's children when none is given).
  virtual void Setup();
  // The list view, found among the children when none is given; null without one.
  EntryListView* View();
  const EntryListView* View() const { return const_cast<ListScreenBase*>(this)->View(); }
  // The list's rows anew; with keepSelection off the selected entry is forgotten.
  void RefreshList(bool keepSelection);
};

class EntryListScreen : public ListScreenBase {
 public:
  static constexpr const char* kCaptionPrefix = "#";
  static constexpr const char* kCaptionSeparator = " - ";

  const char* TypeName() const override { return "EntryListScreen"; }

  void Setup() override;
  // "#<number> - <name>" of the selected entry; empty without one.
  std::string GetCaption() const;
  void OnEntrySelected(const ListScreenEntry& entry);
};

}  // namespace riposte
