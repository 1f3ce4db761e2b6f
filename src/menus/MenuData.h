#pragma once
// The menus' data loads at start-up.
// - ThemeDataAssets::Init: the data asset of every theme of the theme list ("Data/Themes/<id>",
//   JSON: { "id": "<theme>", "backgrounds": ["<template address>", ...] }), registered as the
//   level's ThemeData records. A missing or malformed asset fails the task, naming it.
// - ThemeSlot::LoadHighlightEffects: the large and small prop-slot highlight effect templates,
//   loaded once into shared fields.
#include <memory>
#include <string>

#include "engine/async/Task.h"

namespace engine {
class GameObject;
}

namespace Quorbit {

class ThemeDataAssets {
 public:
  static engine::Task<> Init();
};

class ThemeSlot {
 public:
  static constexpr const char* kLargeHighlightAddress = "Prefabs/UI/SlotHighlightLarge";
  static constexpr const char* kSmallHighlightAddress = "Prefabs/UI/SlotHighlightSmall";
  static engine::Task<> LoadHighlightEffects();
  static bool HighlightEffectsLoaded() { return loaded_; }
  static void ResetForTests() { loaded_ = false; }

 private:
  static inline bool loaded_ = false;
};

}  // namespace Quorbit
