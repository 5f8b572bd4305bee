#pragma once
// A screen that only opens and shows: the base of screens whose content is not built yet.
#include <any>

#include "generic/game_screen.h"

namespace riposte {

template <class T, int Id>
class SimpleScreen : public GameScreen<T> {
 public:
  static constexpr int kScreenId = Id;
  int ScreenId() const override { return Id; }
  // The argument of the screen change it was opened with.
  const std::any& args() const { return args_; }
  bool shown() const { return shown_; }

 protected:
  void Open(const std::any& args) override {
    args_ = args;
    this->BeginShow();
  }
  void OnShown() override {
    shown_ = true;
    this->SetReady();
  }
  void OnShowCancelled() override {}

 private:
  std::any args_;
  bool shown_ = false;
};

}  // namespace riposte
