#pragma once
// The notes the scripts put on screens, saved as children of an element the profile hands over
// with the save request it wants after a change. One list for the process. Main thread.
#include <functional>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "platform/engine/event.h"

namespace riposte {

struct ScreenNote {
  static constexpr const char* kElement = "note";
  // The looks a note can take, by name (any case); -1 is none of them.
  enum Style { kPlain = 0, kBubble = 1, kArrow = 2 };
  static constexpr const char* kStyleNames[] = {"plain", "bubble", "arrow"};
  static int ParseStyle(std::string_view name);

  std::string name;
  std::string text;
  std::string secondText;
  std::string target;
  // 0 a text note, 1 a picture note.
  int type = 0;
  // Up to four points; a note that places itself takes its own place.
  std::array<float, 4> x{};
  std::array<float, 4> y{};
  bool autoPlace = true;
  float size1 = 0.0f;
  float size2 = 0.0f;
  // 0 back, 1 middle, 2 front.
  int layer = 0;
  int style = kPlain;
};

class ScreenNoteList {
 public:
  static ScreenNoteList& Instance();
  static void ResetForTests();

  // Reads the notes under the element; saves after a change go through requestSave.
  void Bind(pugi::xml_node element, std::function<void()> requestSave);
  // A note whose name is there already changes nothing (false).
  bool Add(ScreenNote note);
  // The note's element leaves the save tree and a save is asked for; false without the note.
  bool Remove(const std::string& name);
  const ScreenNote* Find(const std::string& name) const;
  const std::vector<ScreenNote>& Notes() const { return notes_; }

  engine::Event<const ScreenNote&> Added;
  engine::Event<const ScreenNote&> Removed;

 private:
  pugi::xml_node element_;
  std::function<void()> requestSave_;
  std::vector<ScreenNote> notes_;
};

}  // namespace riposte
