/*
 * Stores the image's path, changes its alpha without touching the other colour channels, and puts
 * the path ahead of the base image's state dump.
 */
#include "ui/resolution_image_least.h"

namespace riposte {

void ResolutionImage::SetPath(const std::string& path) { path_ = path; }

void ResolutionImage::SetAlpha(float alpha) {
  engine::Color c = color();
  c.a = alpha;
  set_color(c);
}

std::string ResolutionImage::DumpState() const {
  std::string base = engine::Image::DumpState();
  if (path_.empty()) return base;
  // Prefix and path are joined with no separator: "ui/" and "a" give "path=ui/a".
  std::string out = "path=" + prefix_ + path_;
  if (!base.empty()) out += " " + base;
  return out;
}

}  // namespace riposte
