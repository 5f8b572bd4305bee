#pragma once
// A window that shows settings options as texts: scripts that change an option ask every open
// one to write its texts again.
namespace riposte {

class OptionTextsWindow {
 public:
  virtual ~OptionTextsWindow() = default;
  virtual void RefreshOptionTexts() = 0;
};

}  // namespace riposte
