/*
 * Stores animator parameters and the last played state of each layer in maps, and reads them back
 * without running a state graph. StringToHash() turns names into CRC-32 ids, so a value set by
 * name can be read by id and the other way round. Bools, floats, ints and triggers have separate
 * maps, so one name can hold a value in each.
 */
#include "platform/engine/animator.h"

#include <array>

namespace engine {
namespace {

std::uint32_t Crc32(std::string_view text) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (char ch : text) crc = table[(crc ^ static_cast<std::uint8_t>(ch)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
  // Hashes from 0x80000000 up turn negative: "123456789" gives 0xCBF43926, which is -873187034.
  return static_cast<int>(Crc32(name));
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
  int h = Animator::StringToHash(name);
  return h == fullPathHash || h == shortNameHash;
}

bool Animator::GetBool(int id) const {
  auto it = bools_.find(id);
  return it != bools_.end() && it->second;
}

float Animator::GetFloat(int id) const {
  auto it = floats_.find(id);
  return it == floats_.end() ? 0.0f : it->second;
}

int Animator::GetInteger(int id) const {
  auto it = ints_.find(id);
  return it == ints_.end() ? 0 : it->second;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  auto it = triggers_.find(StringToHash(name));
  return it != triggers_.end() && it->second;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  // A negative layer, the default, means layer 0. Only Play() maps it so: reading layer -1 finds
  // nothing.
  LayerState& state = layers_[layer < 0 ? 0 : layer];
  state.name = std::string(stateName);
  if (normalizedTime >= 0.0f) state.normalized_time = normalizedTime;
}

void Animator::CrossFade(std::string_view stateName, float, int layer, float offset) {
  // The transition length is ignored, so the new state is current at once.
  Play(stateName, layer, offset);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  info.speed = speed_;
  auto it = layers_.find(layer);
  if (it == layers_.end()) return info;
  info.shortNameHash = StringToHash(it->second.name);
  info.fullPathHash = StringToHash("Base Layer." + it->second.name);
  info.normalizedTime = it->second.normalized_time;
  return info;
}

std::string Animator::currentStateName(int layer) const {
  auto it = layers_.find(layer);
  return it == layers_.end() ? std::string() : it->second.name;
}

// The controller, the speed and the root motion flag are kept.
void Animator::Rebind() {
  bools_.clear();
  floats_.clear();
  ints_.clear();
  triggers_.clear();
  layers_.clear();
}

void Animator::Update(float deltaTime) {
  // Not wrapped at 1: from 0.75, a step of 0.25 at speed 2 gives 1.25.
  for (auto& [layer, state] : layers_) state.normalized_time += deltaTime * speed_;
}

}  // namespace engine
