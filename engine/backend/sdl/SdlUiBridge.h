#pragma once
// Connects the canvas widgets to the renderer: Image's sprite resolver answers from
// Sprite::Load (size, 9-slice border, texture part), and the UI's canvas pass (UIRenderer)
// becomes the draw list builder's.
namespace engine {

class SdlUiBridge {
 public:
  static void Install();
  static void Uninstall();
};

}  // namespace engine
