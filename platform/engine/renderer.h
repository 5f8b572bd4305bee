#pragma once
// Base of the scene renderers (sprites, lines, meshes, particles): what is drawn is only state.
#include <string>
#include <vector>

#include "platform/engine/bounds.h"
#include "platform/engine/component.h"
#include "platform/engine/material.h"

namespace engine {

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };
enum class LightProbeUsage { Off = 0, BlendProbes = 1, UseProxyVolume = 2, CustomProvided = 4 };
enum class ReflectionProbeUsage { Off = 0, BlendProbes = 1, BlendProbesAndSkybox = 2, Simple = 3 };

class Renderer : public Component {
 public:
  bool enabled() const { return enabled_; }
  void set_enabled(bool v) { enabled_ = v; }
  // Enabled and on an object active in hierarchy (no culling headless).
  bool isVisible() const;

  // The shared material; `material()` gives this renderer its own copy on first use
  // ("<name> (Instance)") and answers that copy from then on.
  Ref<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  void set_sharedMaterial(const Ref<Material>& m);
  Ref<Material> material();
  void set_material(const Ref<Material>& m);
  std::vector<Ref<Material>> sharedMaterials() const { return materials_; }
  void set_sharedMaterials(std::vector<Ref<Material>> m);

  std::string sortingLayerName() const { return sorting_layer_name_; }
  void set_sortingLayerName(std::string name) { sorting_layer_name_ = std::move(name); }
  int sortingLayerID() const { return sorting_layer_id_; }
  void set_sortingLayerID(int id) { sorting_layer_id_ = id; }
  int sortingOrder() const { return sorting_order_; }
  void set_sortingOrder(int order) { sorting_order_ = order; }

  ShadowCastingMode shadowCastingMode() const { return shadow_casting_; }
  void set_shadowCastingMode(ShadowCastingMode m) { shadow_casting_ = m; }
  bool receiveShadows() const { return receive_shadows_; }
  void set_receiveShadows(bool v) { receive_shadows_ = v; }
  LightProbeUsage lightProbeUsage() const { return light_probes_; }
  void set_lightProbeUsage(LightProbeUsage u) { light_probes_ = u; }
  ReflectionProbeUsage reflectionProbeUsage() const { return reflection_probes_; }
  void set_reflectionProbeUsage(ReflectionProbeUsage u) { reflection_probes_ = u; }

  // World-space box of what is drawn (see each renderer).
  virtual Bounds bounds() const;

  // Every renderer not yet freed, in creation order, into `out` (its storage is reused); what
  // a drawer walks instead of every live object. Destroyed ones read as null or not alive.
  static void LiveRenderers(std::vector<Ref<Renderer>>& out);

  ~Renderer() override;

 protected:
  Renderer();

 private:
  bool enabled_ = true;
  std::vector<Ref<Material>> materials_;
  Ref<Material> instance_;  // this renderer's own copy, once made
  std::string sorting_layer_name_ = "Default";
  int sorting_layer_id_ = 0;
  int sorting_order_ = 0;
  ShadowCastingMode shadow_casting_ = ShadowCastingMode::On;
  bool receive_shadows_ = true;
  LightProbeUsage light_probes_ = LightProbeUsage::BlendProbes;
  ReflectionProbeUsage reflection_probes_ = ReflectionProbeUsage::BlendProbes;
};

// Transforms a local box to a world box that holds all eight of its moved corners.
Bounds TransformBounds(const Transform& transform, const Bounds& local);

}  // namespace engine
