/*
 * Numbers objects from an atomic counter and ties each to a control block that its handles share.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::int32_t> g_nextInstanceId{1};
}

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : name_(std::move(name)),
      instanceId_(g_nextInstanceId.fetch_add(1, std::memory_order_relaxed)),
      control_(std::make_shared<detail::ObjectControl>()) {
  control_->ptr = this;
}

// Handles may outlive the object; the block they share then holds null.
Object::~Object() { control_->ptr = nullptr; }

}  // namespace engine
