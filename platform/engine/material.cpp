/*
 * Looks up shaders by name and stores material properties in one map per value type. The shader
 * registry is shared by the whole process: its name list decides what Find may answer, and its map
 * keeps the shaders already made. A project's own name therefore has to go through Register before
 * Find can answer it.
 */
#include "platform/engine/material.h"

#include <algorithm>
#include <array>
#include <vector>

namespace engine {
namespace {

struct ShaderRegistry {
  std::vector<std::string> names{"Standard",
                                 "Sprites/Default",
                                 "UI/Default",
                                 "Unlit/Color",
                                 "Unlit/Texture",
                                 "Unlit/Transparent",
                                 "Particles/Standard Unlit",
                                 "Hidden/Internal-Colored",
                                 "Legacy Shaders/Particles/Alpha Blended",
                                 "GUI/Text Shader"};
  // Found shaders, by name; a destroyed one (after a world reset) is made again.
  std::map<std::string, Ref<Shader>, std::less<>> found;
};

ShaderRegistry& MaterialRegistry() {
  static ShaderRegistry registry;
  return registry;
}

}  // namespace

Ref<Shader> Shader::Find(std::string_view name) {
  ShaderRegistry& reg = MaterialRegistry();
  if (std::find(reg.names.begin(), reg.names.end(), name) == reg.names.end()) return nullptr;
  // The map's std::less<> lets a string_view be looked up without building a string.
  auto it = reg.found.find(name);
  if (it != reg.found.end() && it->second) return it->second;
  Ref<Shader> shader = Object::New<Shader>(std::string(name));
  // Overwrites the entry of a destroyed shader, so later calls share the new one.
  reg.found[std::string(name)] = shader;
  return shader;
}

void Shader::Register(std::string name) {
  ShaderRegistry& reg = MaterialRegistry();
  if (std::find(reg.names.begin(), reg.names.end(), name) == reg.names.end()) {
    reg.names.push_back(std::move(name));
  }
}

// A null shader is accepted and gives the material an empty name.
Material::Material(const Ref<Shader>& shader)
    : Object(shader ? shader->name() : std::string()), shader_(shader) {
  colors_["_Color"] = Color::white();
}

// The maps are copied, so setting a property on one material later does not change the other.
Material::Material(const Material& source)
    : Object(source.name()),
      shader_(source.shader_),
      colors_(source.colors_),
      floats_(source.floats_),
      textures_(source.textures_),
      render_queue_(source.render_queue_) {}

Color Material::GetColor(const std::string& name) const {
  auto it = colors_.find(name);
  // Reads use find, not operator[], which would add an entry that HasProperty then reports as set.
  return it == colors_.end() ? Color::clear() : it->second;
}

float Material::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

Ref<Texture> Material::GetTexture(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

bool Material::HasProperty(const std::string& name) const {
  // The two fixed names answer true even when nothing was stored; a texture set to null counts
  // too, as its key exists.
  return name == "_Color" || name == "_MainTex" || colors_.count(name) || floats_.count(name) ||
         textures_.count(name);
}

}  // namespace engine
