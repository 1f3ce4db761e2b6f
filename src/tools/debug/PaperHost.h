#pragma once
// A small scene host for the canvas: a 256 x 256 canvas under its object with a few lines.
#include <memory>

#include "engine/scene/Behaviour.h"
#include "src/tools/debug/Paper.h"

namespace Quorbit {

class PaperHost : public engine::Behaviour {
 public:
  static constexpr int Size = 256;
  std::unique_ptr<Paper> paper;
  // Draws the demonstration lines and flushes.
  static void DrawDemo(Paper& paper);

 protected:
  void Start() override;
  void OnDestroy() override { paper.reset(); }
};

}  // namespace Quorbit
