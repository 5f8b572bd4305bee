#pragma once
// An arena's look, read from its file in the arenas data folder: scene size, floor, wall
// margin, tint, the fighters' start points and the stack of layers with their sprites,
// particles and animated objects. The file is outside input: its size, nesting and counts are
// bounded before anything is built, and names from it or from the set-up never leave the
// arenas folder.
#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/points.h"
#include "fight_view/scene_layer.h"
#include "platform/engine/color.h"

namespace riposte {

class ArenaScene {
 public:
  static constexpr std::size_t kMaxFileBytes = 1u << 20;
  static constexpr std::size_t kMaxLayers = 32;
  static constexpr std::size_t kMaxElements = 4096;  // layer children and objects, all layers
  static constexpr std::size_t kMaxKeys = 256;       // keys of one track
  static constexpr int kMaxObjectDepth = 8;          // objects inside objects
  static constexpr std::size_t kMaxNameLength = 64;

  // The text of a path, or nothing when it cannot be read: the scene's reader; without one the
  // engine's resources (assets/).
  using Reader = std::function<std::optional<std::string>(const std::string& path)>;
  // The prefabs of the shipped particle effects (once; later calls change nothing).
  static void RegisterParticlePrefabs();

  // The game rules' default arena and no variant.
  explicit ArenaScene(Reader reader = {});
  ArenaScene(std::string name, std::string variantOverride, Reader reader = {});
  ~ArenaScene();
  ArenaScene(const ArenaScene&) = delete;
  ArenaScene& operator=(const ArenaScene&) = delete;

  // Reads the arena; a missing, unreadable or unsafe one logs an error naming it and the
  // default arena is read instead. False when that fails too (nothing is built then).
  bool Load();
  // Builds from a document text; false (with an error log) for a text that is too large, does
  // not parse, has no arena root or breaks a bound.
  bool LoadText(std::string_view text);
  std::string GetFilePath() const;
  static std::string FilePathOf(const std::string& name);
  Point3 GetStartCenter() const;
  Point2 GetHalfSize() const { return {width * 0.5f, height * 0.5f}; }
  // A random entry of the variant list (empty text for none).
  std::string PickVariant() const;
  void SetLayersVisible(const std::vector<bool>& flags);
  void DestroyLayers();

  // Letters, digits, '_', '-' and inner dots; no separators, no "..", not empty, bounded.
  static bool IsPlainName(std::string_view name);

  const std::string& CurrentName() const { return currentName_; }
  const std::string& ArenaName() const { return arenaName_; }
  const std::vector<std::string>& Variants() const { return variants_; }
  const std::vector<std::unique_ptr<SceneLayer>>& Layers() const { return layers_; }
  SceneLayer* FightLayer() const { return fightLayer_; }

  int32_t valueA = 0;
  float valueB = 0.0f;
  float valueRatio = 1.0f;
  float floor = 0.0f;
  float wallMargin = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  float bodyFactor = 0.0f;
  Point3 start1;
  Point3 start2;
  engine::Color tint{0.0f, 0.0f, 0.0f, 1.0f};

 private:
  bool Build(const pugi::xml_node& root);
  void LoadLayer(const pugi::xml_node& element, int depth);
  void LoadParticles(const pugi::xml_node& element, SceneLayer& layer);
  void LoadSprite(const pugi::xml_node& element, const std::string& folder, SceneLayer& layer);
  SceneObject* LoadSceneObject(const pugi::xml_node& element, const std::string& layerFolder,
                               SceneLayer& layer, int nesting);
  void LoadObjectChildren(const pugi::xml_node& element, SceneObject& object,
                          const std::string& folder, SceneLayer& layer, int nesting);
  bool CheckBounds(const pugi::xml_node& root) const;
  std::string DefaultFolder() const;
  static std::string FolderFromAttribute(std::string_view value);
  const SheetEntry* FindEntry(const SceneLayer& layer, const std::string& name) const;

  std::string currentName_;
  std::string arenaName_;
  std::string variantOverride_;
  Reader reader_;
  std::vector<std::string> variants_;
  std::vector<std::unique_ptr<SceneLayer>> layers_;
  SceneLayer* fightLayer_ = nullptr;
};
using FightArenaScene = ArenaScene;

}  // namespace riposte
