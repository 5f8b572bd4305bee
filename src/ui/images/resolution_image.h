#pragma once
// The image of every sprite shown by name: a prefix (folder) and a path (the sprite's name),
// looked up with the texture-quality suffix and sized by the quality factor after native
// sizing, so a layout keeps its size whichever variant was loaded.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/assets.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"

namespace riposte {

class ResolutionImage : public engine::Image {
 public:
  ResolutionImage() = default;

  void SetPrefix(const std::string& prefix) { prefix_ = prefix; }
  const std::string& GetPrefix() const { return prefix_; }
  // Stores the path and reloads at once.
  void SetPath(const std::string& path);
  const std::string& GetPath() const { return path_; }
  // Stores the path, then tries each non-empty prefix in order; true once a sprite is found.
  // Without one the image keeps the last prefix tried and no sprite.
  bool TrySetPath(const std::string& path, const std::vector<std::string>& prefixes);
  // The prefix becomes empty and the path the name of the sprite shown now.
  void AdoptSprite();
  void SetAlpha(float alpha);
  float GetAlpha() const;

  // The sprite for prefix + path (none when nothing is found), drawn with its texture's shared
  // material.
  virtual void Reload();
  void ShareMaterial();
  // Native size limited to a maximum side, then the quality factor; never enlarges.
  virtual void FitNativeSize(float maxSide);
  // Multiplies the size by the quality factor when the texture is the quality variant.
  virtual void ApplyScale();
  void SetNativeSize() override;
  void Awake() override;

  // The sprite lookup of the quality setting, for callers that try several folders.
  static engine::Ref<engine::Sprite> FindSprite(const std::string& name,
                                                const std::vector<std::string>& folders);

  std::string DumpState() const override;

 protected:
  std::string prefix_;
  std::string path_;
};

// Can be switched to the plain name (no quality suffix, no quality scale); stays on once set.
class SwitchableResolutionImage : public ResolutionImage {
 public:
  void UsePlainName() { plainName_ = true; }
  bool plainName() const { return plainName_; }
  void Reload() override;
  void ApplyScale() override;

 private:
  bool plainName_ = false;
};

// Copies its size into the layout element of its object after each native sizing.
class ResolutionImageLE : public ResolutionImage {
 public:
  engine::Ref<engine::LayoutElement> LayoutElement() const { return layout_element_; }
  void SetLayoutElement(const engine::Ref<engine::LayoutElement>& e) { layout_element_ = e; }
  void SetNativeSize() override;
  void FitNativeSize(float maxSide) override;
  void UpdateLayoutElement();
  void Awake() override;

 private:
  engine::Ref<engine::LayoutElement> layout_element_;
};

// Uses the second quality setting and scales from the size it had at its first scaling.
class SecondaryQualityImage : public ResolutionImage {
 public:
  void Reload() override;
  void ApplyScale() override;

 private:
  std::optional<engine::Vector2> remembered_size_;
};

// Draws its quad sheared horizontally by an angle in degrees.
class SkewedResolutionImage : public ResolutionImage {
 public:
  float SkewAngle() const { return skew_angle_; }
  void SetSkewAngle(float degrees);

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  float skew_angle_ = 0.0f;
};

}  // namespace riposte
