#pragma once
// Shaders and materials, as state: a material keeps the properties the game sets and reads.
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/assets.h"
#include "platform/engine/color.h"
#include "platform/engine/object.h"

namespace engine {

class Shader : public Object {
 public:
  explicit Shader(std::string name) : Object(std::move(name)) {}

  // The shader of that name, the same object on every call while it lives; null (as in the
  // engine) for a name that is neither built in nor registered. Built in: "Standard",
  // "Sprites/Default", "UI/Default", "Unlit/Color", "Unlit/Texture", "Unlit/Transparent",
  // "Particles/Standard Unlit", "Hidden/Internal-Colored", "Legacy Shaders/Particles/Alpha
  // Blended", "GUI/Text Shader".
  static Ref<Shader> Find(std::string_view name);
  // Makes a name findable (for the project's own shaders).
  static void Register(std::string name);
};

class Material : public Object {
 public:
  // Properties the game may set later; "_Color" starts white.
  explicit Material(const Ref<Shader>& shader);
  // A copy of every property and the shader, under the same name.
  explicit Material(const Material& source);

  Ref<Shader> shader() const { return shader_; }
  void set_shader(const Ref<Shader>& shader) { shader_ = shader; }

  // The "_Color" and "_MainTex" properties.
  Color color() const { return GetColor("_Color"); }
  void set_color(const Color& c) { SetColor("_Color", c); }
  Ref<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void set_mainTexture(const Ref<Texture>& t) { SetTexture("_MainTex", t); }

  // Unset properties read as the engine's defaults: clear colour, 0, null.
  void SetColor(const std::string& name, const Color& c) { colors_[name] = c; }
  Color GetColor(const std::string& name) const;
  void SetFloat(const std::string& name, float v) { floats_[name] = v; }
  float GetFloat(const std::string& name) const;
  void SetInt(const std::string& name, int v) { SetFloat(name, static_cast<float>(v)); }
  int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
  void SetTexture(const std::string& name, const Ref<Texture>& t) { textures_[name] = t; }
  Ref<Texture> GetTexture(const std::string& name) const;
  // True for every property set so far (and the colour and main texture).
  bool HasProperty(const std::string& name) const;

  int renderQueue() const { return render_queue_; }
  void set_renderQueue(int q) { render_queue_ = q; }

 private:
  Ref<Shader> shader_;
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
  std::map<std::string, Ref<Texture>> textures_;
  int render_queue_ = 2000;
};

}  // namespace engine
