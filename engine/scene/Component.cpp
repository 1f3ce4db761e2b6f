/*
 * Answers name, tag and transform from the owning GameObject, with fallbacks while there is none,
 * and supplies the default copy and field hooks that component types override.
 */
#include "engine/scene/Component.h"

#include <stdexcept>
#include <typeinfo>

#include "engine/scene/ComponentCopy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// The tag is returned by reference, so the fallback has to outlive the call.
const std::string& Untagged() {
  static const std::string untagged = "Untagged";
  return untagged;
}
}  // namespace

Component::Component() = default;

// The qualified call copies the stored name; plain name() would return the name of the other's
// GameObject. The owner pointer stays null.
Component::Component(const Component& other) : Object(other.Object::name()) {}

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const { return gameObject_ ? gameObject_->name() : Object::name(); }

void Component::SetName(std::string n) {
  if (gameObject_) {
    gameObject_->SetName(std::move(n));
  } else {
    Object::SetName(std::move(n));
  }
}

const std::string& Component::tag() const { return gameObject_ ? gameObject_->tag() : Untagged(); }

bool Component::CompareTag(std::string_view t) const { return tag() == t; }

std::unique_ptr<Component> Component::Clone() const {
  // typeid on the dereferenced object gives the concrete type, which is the key the copy function
  // was recorded under.
  if (auto fn = detail::FindCloneFn(typeid(*this))) return fn(*this);
  throw std::logic_error("The component type " + detail::ReadableTypeName(typeid(*this)) +
                         " cannot be copied: it has no copy constructor and does not override Clone");
}

void Component::RemapReferences(const ObjectRemap&) {}

void Component::ReadFields(FieldReader&) {}

void Component::WriteFields(FieldWriter&) const {}

}  // namespace engine
