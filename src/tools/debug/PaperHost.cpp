#include "src/tools/debug/PaperHost.h"

#include <cmath>

namespace Quorbit {

void PaperHost::DrawDemo(Paper& p) {
  p.Clear(engine::Color(0.05f, 0.05f, 0.1f, 1.0f));
  const int n = Size - 1;
  // A fan of shallow and steep lines from the centre, the diagonals and a frame.
  for (int i = 0; i < 16; ++i) {
    const double a = i * 3.14159265358979 / 8.0;
    const int x = 128 + static_cast<int>(std::lround(120.0 * std::cos(a)));
    const int y = 128 + static_cast<int>(std::lround(120.0 * std::sin(a)));
    p.PlotLine(128, 128, x, y, engine::Color(1.0f, 0.8f - 0.04f * i, 0.2f + 0.05f * i, 1.0f));
  }
  p.PlotLine(0, 0, n, n, engine::Color(0.2f, 1.0f, 0.4f, 1.0f));
  p.PlotLine(0, n, n, 0, engine::Color(0.2f, 0.6f, 1.0f, 1.0f));
  p.PlotLine(0, 0, n, 0, engine::Color::white());
  p.PlotLine(n, 0, n, n, engine::Color::white());
  p.PlotLine(n, n, 0, n, engine::Color::white());
  p.PlotLine(0, n, 0, 0, engine::Color::white());
  // A line reaching outside the canvas: only its inside points show.
  p.PlotLine(-50, 40, 300, 90, engine::Color(1.0f, 0.2f, 0.2f, 1.0f));
  p.Flush();
}

void PaperHost::Start() {
  paper = std::make_unique<Paper>(Size, Size, 1.0f, transform());
  DrawDemo(*paper);
}

}  // namespace Quorbit
