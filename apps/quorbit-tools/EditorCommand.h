#pragma once
// `quorbit-tools editor layout|viewer|gridtest|paper`: the layout editor, the stand-alone
// template viewer and the two demonstrations, in a window or headless with a screenshot.
#include <CLI/CLI.hpp>
#include <string>

#include "Folders.h"

namespace QuorbitTools {

struct EditorOptions {
  std::string mode;
  std::string authoring = DefaultAuthoringFolder();
  std::string data = DefaultDataFolder();
  std::string out;
  int width = 1600;
  int height = 1000;
  bool software = false;
  bool headless = false;
  int frames = 1;
  bool framesGiven = false;
  std::string screenshot;
  // A scripted scene for screenshots: layout "stroke" | "generate"; viewer "template" | "sheet" |
  // "level:N".
  std::string show;
};

void AddEditorCommands(CLI::App& app, EditorOptions& options);
// Exit code: 0 done, 1 the tool could not start or the screenshot was not saved.
int RunEditor(const EditorOptions& options);

}  // namespace QuorbitTools
