/*
 * Each setter notes its call under its own name before it touches a field, and only active,
 * position, rotation, depth and radius are stored. The others end at the note.
 */
#include "src/presentation/FakeDisplays.h"

namespace Quorbit {

void FakeDisplay::SetActive(bool value) {
  Record("SetActive", value);
  active_ = value;
}

void FakeDisplay::SetPosition(engine::Vector2 value) {
  Record("SetPosition", value);
  position_ = value;
}

void FakeDisplay::SetScale(float value) { Record("SetScale", value); }

void FakeDisplay::SetRotation(const engine::Quaternion& value) {
  Record("SetRotation", value.x, value.y, value.z, value.w);
  rotation_ = value;
}

void FakeDisplay::SetDepth(float value) {
  Record("SetDepth", value);
  depth_ = value;
}

// Nothing is reset: a destroyed view still answers with its last values.
void FakeDisplay::Destroy() { Record("Destroy"); }

void FakeDisplay::SetTrigger(const std::string& name) { Record("SetTrigger", name); }

void FakeProjectileDisplay::Init(const ObjectTemplate& asset, float radius, const ObjectTemplate& weapon,
                                 const std::string& weaponParentName) {
  // A template is noted only as present or not, so a released one shows as "none".
  Record("Init", asset ? "asset" : "none", radius, weapon ? "weapon" : "none", weaponParentName);
}

void FakePombleDisplay::SetRadius(float value) {
  Record("SetRadius", value);
  radius_ = value;
}

// The factory pointer is neither used nor noted, so null will do; the other six arguments are
// noted in order.
void FakePombleDisplay::SetSprite(IDisplayFactory*, PombleType type, bool regrow, bool fortified, bool camo,
                                  bool shielded, std::int32_t damageStage) {
  Record("SetSprite", type, regrow, fortified, camo, shielded, damageStage);
}

}  // namespace Quorbit
