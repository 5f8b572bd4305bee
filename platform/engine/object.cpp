#include "platform/engine/object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<int> next_runtime_id{-1};
std::atomic<int> next_asset_id{1};
}  // namespace

Object::Object(std::string name, Origin origin)
    : life_(std::make_shared<detail::Liveness>()),
      name_(std::move(name)),
      instance_id_(origin == Origin::Runtime ? next_runtime_id.fetch_sub(1)
                                             : next_asset_id.fetch_add(1)) {
  life_->target = this;
}

Object::~Object() { life_->target = nullptr; }

std::string Object::ToString() const { return name_ + " (" + TypeName() + ")"; }

}  // namespace engine
