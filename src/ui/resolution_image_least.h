#pragma once
// An image whose sprite is named by a path (under an optional folder prefix) and loaded for
// the screen's resolution. Headless there is no sprite to load: the path is what it shows.
#include <string>

#include "platform/ui/image.h"

namespace riposte {

class ResolutionImage : public engine::Image {
 public:
  void SetPath(const std::string& path);
  const std::string& GetPath() const { return path_; }
  void SetPrefix(const std::string& prefix) { prefix_ = prefix; }
  const std::string& GetPrefix() const { return prefix_; }
  void SetAutoSize(bool on) { autoSize_ = on; }
  bool GetAutoSize() const { return autoSize_; }
  void Reload() {}
  float GetAlpha() const { return color().a; }
  void SetAlpha(float alpha);

  std::string DumpState() const override;

 private:
  std::string path_;
  std::string prefix_;
  bool autoSize_ = false;
};

}  // namespace riposte
