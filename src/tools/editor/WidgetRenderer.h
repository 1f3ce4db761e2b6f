#pragma once
// The editor's overlay: the document border, the grid and the two axes, queued as debug lines
// for the current frame only (it keeps no meshes of its own).
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "src/tools/authoring/GridConfig.h"

namespace Quorbit {

class Document;

class WidgetRenderer {
 public:
  static constexpr float WidgetDepth = 100.0f;
  static constexpr engine::Vector3 WidgetDepthOffset{0.0f, 0.0f, 100.0f};

  WidgetRenderer(Document* document, GridConfig* gridConfig) : document(document), gridConfig(gridConfig) {}

  void SetDocument(Document* d) { document = d; }
  void SetGridData(GridConfig* g) { gridConfig = g; }
  void Init() {}
  void Update();
  void DrawDocumentBorder();
  void DrawGrid();
  void DrawAxis();

  Document* document;
  GridConfig* gridConfig;
  float lineScale = 2.0f;
  engine::Color borderColor{0.0f, 0.0f, 0.0f, 1.0f};
  engine::Color axisLineColor{1.0f, 0.0f, 0.0f, 0.5f};
  engine::Color gridLineColor{0.4f, 0.4f, 0.4f, 0.5f};
};

}  // namespace Quorbit
