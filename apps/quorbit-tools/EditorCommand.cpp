/*
 * Hosts the layout editor, the template viewer and two demonstrations on the engine, in a window
 * or headless on a simulated clock. Parsing fills one options struct, including the chosen mode;
 * RunEditor then binds the main thread, sets up folders and registries, and hands over to the
 * windowed or the headless runner. Both attach a backend to a frame loop before loading the mode's
 * scene. The headless runner can also queue scripted input that finds controls by panel and
 * control name. Registration has to come before the scene load, since the scene files name
 * registered components.
 */
#include "EditorCommand.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>

#include "engine/app/Application.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "src/foundation/FindUtil.h"
#include "engine/app/FrameLoop.h"
#include "engine/async/MainThread.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/SceneLoadException.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/ui/UIComponents.h"
#include "src/tools/authoring/DarivirOvizaResources.h"
#include "src/tools/automation/AutomationSetup.h"
#include "src/tools/debug/GridTest.h"
#include "src/tools/editor/GeneratorCommands.h"
#include "src/tools/editor/TemplateViewerMobile.h"

namespace QuorbitTools {

namespace fs = std::filesystem;

namespace {

// Simulated length of a headless frame. The 20 frames the script waits at first thus take 20/60, a
// third of a second of engine time, however fast the machine runs them.
constexpr float kFrameSeconds = 1.0f / 60.0f;

// Uses the error_code form of fs::absolute, so a failure yields the path as it was given instead
// of an exception.
fs::path Absolute(const std::string& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  return ec ? fs::path(path) : absolute;
}

// The last return serves "paper" and also a mode that matches none of the names, so a new mode
// needs its own line here or it opens the paper scene.
const char* SceneOf(const std::string& mode) {
  if (mode == "layout") return "LayoutEditor.scene.json";
  if (mode == "viewer") return "TemplateViewer.scene.json";
  if (mode == "gridtest") return "GridTest.scene.json";
  return "Paper.scene.json";
}

// The registries the scenes name, the authoring project's roots and the game's asset store over
// the data folder (the sprite loaders read the game's sprites through it).
void Prepare(const EditorOptions& o) {
  const fs::path data = Absolute(o.data);
  engine::Application::SetDataPath(data.string());
  Quorbit::DarivirOvizaResources::SetRoots(Absolute(o.authoring), data);
  Quorbit::AutomationSetup::Prepare(data);
  engine::RenderComponents::Register();
  engine::UIComponents::Register();
  Quorbit::RegisterEditorComponents();
  Quorbit::RegisterDebugComponents();
  // An empty --out leaves the setting as it is, so the editor keeps its default output folder.
  if (!o.out.empty()) Quorbit::EditorSettings::outputDirectory = Absolute(o.out);
}

// Searches the loaded scenes in order and returns the first match, or null. With duplicate names
// the earlier scene, and within it the earlier root, wins.
engine::Transform* Find(const char* name) {
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
    for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i).GetRootGameObjects())
      if (engine::Transform* t = Quorbit::FindUtil::Child(root->transform(), name, false)) return t;
  return nullptr;
}

// Looks the control up in two steps because control names repeat between panels:
// GenerateSingleButton and TestPhaseInput are used under both ProcgenPanel and TestPanel. A
// missing panel, a missing child or a child without a T all give null, which the callers test
// before use.
template <typename T>
T* FindControl(const char* parent, const char* name) {
  engine::Transform* p = Find(parent);
  engine::Transform* t = p ? Quorbit::FindUtil::Child(p, name, false) : nullptr;
  return t ? t->GetComponent<T>() : nullptr;
}

// Invokes the click handlers directly, without a pointer event, so the button's place on the
// screen plays no part. A button that is not found is passed over silently.
void Press(const char* parent, const char* name) {
  if (auto* b = FindControl<engine::Button>(parent, name)) b->onClick().Invoke();
}

// The scripted scene of --show, after the tool's start-up frames.
void Script(const EditorOptions& o, engine::ScriptedInput& script) {
  script.NextFrame(20);
  if (o.show == "stroke") {
    script.Do([] {
      if (auto* snap = FindControl<engine::Toggle>("ToolUiPanel", "SnapToGridToggle")) snap->SetIsOn(true);
    });
    // The drag starts a frame after the toggle is set, so the stroke is drawn with snapping
    // already on.
    script.NextFrame().Drag({700.0f, 420.0f}, {1050.0f, 520.0f}, 24);
  } else if (o.show == "generate") {
    script.Do([] {
      if (auto* phase = FindControl<engine::InputField>("ProcgenPanel", "TestPhaseInput")) phase->SetText("40");
      Press("ProcgenPanel", "GenerateSingleButton");  // writes the phase's level file in the next frame
    });
    // One command at a time: the test panel's waits for the phase's level to be written.
    script.NextFrame(3).Do([] {
      // The test panel's generation shows its level in the document.
      if (auto* d = FindControl<engine::Dropdown>("MasterPanel", "UISelectDropdown")) d->SetValue(5);
      // The phase text is set before the button is pressed, because the press is what starts the
      // generation that uses it.
      if (auto* phase = FindControl<engine::InputField>("TestPanel", "TestPhaseInput")) phase->SetText("2");
      Press("TestPanel", "GenerateSingleButton");
    });
  } else if (o.show == "template") {
    script.Do([] {
      // The tool is selected first and its panel's button pressed second; the level viewer branch
      // below keeps the same order.
      if (auto* d = FindControl<engine::Dropdown>("UiRoot", "ToolSelectDropdown")) d->SetValue(1);
      Press("TemplateViewerPanel", "LoadTemplatesButton");
    });
  } else if (o.show == "sheet") {
    script.Do([] {
      if (auto* d = FindControl<engine::Dropdown>("MasterTemplateSheetViewer", "SheetSelectDropdown")) d->SetValue(1);
    });
  } else if (o.show.rfind("level:", 0) == 0 || o.show.rfind("procgen:", 0) == 0) {
    // The branch admits just the two prefixes "level:" and "procgen:", so the first letter is
    // enough to tell them apart.
    const bool procgen = o.show[0] == 'p';
    // Takes what follows the colon: in "level:12" the colon is at index 5, so substr(6) gives
    // "12". The text goes to the input field unparsed, and "level:" alone gives an empty string.
    const std::string number = o.show.substr(o.show.find(':') + 1);
    // Both values are captured by copy, because the step runs during a later frame, when this
    // function's locals are gone.
    script.Do([number, procgen] {
      if (auto* d = FindControl<engine::Dropdown>("UiRoot", "ToolSelectDropdown")) d->SetValue(2);
      // The level set is chosen before the number is entered and loaded: entry 1 for "procgen:",
      // entry 0 for "level:".
      if (auto* sets = FindControl<engine::Dropdown>("LevelViewer", "LevelSetSelectDropdown")) sets->SetValue(procgen ? 1 : 0);
      if (auto* f = FindControl<engine::InputField>("LevelViewer", "LevelNumberInput")) f->SetText(number);
      Press("LevelViewer", "LoadButton");
    });
  }
}

// Reports a scene that cannot be loaded and returns false, which the runners turn into exit code
// 1. Other exception types pass through to RunEditor's handler.
bool LoadScene(const EditorOptions& o) {
  const fs::path scene = Absolute(o.authoring) / "Scenes" / SceneOf(o.mode);
  try {
    engine::SceneManager::LoadSceneFromFile(scene.string());
  } catch (const engine::SceneLoadException& e) {
    std::cerr << "quorbit-tools editor: " << e.what() << "\n";
    return false;
  }
  return true;
}

// Plays up to o.frames frames without waiting for real time, then saves the screenshot if one was
// asked for. A failed scene load or a failed save gives 1.
int RunHeadless(const EditorOptions& o) {
  auto clock = std::make_shared<engine::FakeClock>(engine::SystemClock().UtcNowTicks());
  // Installed before the backend, the loop and the scene exist, so they start on simulated time.
  // The same clock object is handed to RunFrames below.
  engine::Clock::Set(clock);
  engine::SdlBackendOptions bo;
  bo.headless = true;
  bo.width = o.width;
  bo.height = o.height;
  engine::SdlBackend backend(bo);
  engine::FrameLoop loop;
  backend.Attach(loop);
  engine::ScriptedInput script;
  loop.SetInputHook(script.Hook());
  if (!LoadScene(o)) return 1;
  // Queued after the scene is loaded and before the first frame runs; the script's own wait then
  // covers the tool's start-up.
  if (!o.show.empty()) Script(o, script);
  int run = 0;
  for (int i = 0; i < o.frames; ++i) {
    // A result of 0 means that no frame was run, so the loop ends early and the count printed
    // below covers frames that did run.
    if (loop.RunFrames(1, kFrameSeconds, *clock) == 0) break;
    ++run;
  }
  loop.Quit();
  // --frames 0 is allowed, and then nothing has been drawn yet; this one render gives the
  // screenshot a picture.
  if (run == 0) backend.RenderFrame();
  if (!o.screenshot.empty()) {
    if (!backend.SaveScreenshot(o.screenshot)) return 1;
    std::cout << "Saved " << o.screenshot << " (" << backend.width() << "x" << backend.height() << ", "
              << backend.rendererName() << ")\n";
  }
  std::cout << "Ran " << run << " frame" << (run == 1 ? "" : "s") << "\n";
  return 0;
}

// Runs in real time until the application quits or a given frame count is reached. The --show
// script is not used here.
int RunWindowed(const EditorOptions& o) {
  engine::SdlBackendOptions bo;
  bo.width = o.width;
  bo.height = o.height;
  bo.forceSoftware = o.software;
  bo.audio = false;
  engine::SdlBackend backend(bo);
  std::cout << "Renderer: " << backend.rendererName() << "\n";
  engine::FrameLoop loop;
  backend.Attach(loop);
  if (!LoadScene(o)) return 1;
  using clock = std::chrono::steady_clock;
  const auto frame = std::chrono::microseconds(16667);
  auto next = clock::now();
  for (int n = 0; !engine::Application::isQuitting(); ++n) {
    // The frame count defaults to 1, so without the framesGiven test a plain windowed start would
    // close after a single frame.
    if (o.framesGiven && n >= o.frames) break;
    loop.RunFrame();
    next += frame;
    const auto now = clock::now();
    // Sleeps until the deadline if the frame was quick. After a slow frame the deadline moves to
    // the present, so lost time is not made up by a burst of frames: with a deadline of 17 ms and
    // a frame ending at 40 ms, the next deadline is about 57 ms.
    if (next > now) std::this_thread::sleep_until(next);
    else next = now;
  }
  loop.Quit();
  if (!o.screenshot.empty() && !backend.SaveScreenshot(o.screenshot)) return 1;
  return 0;
}

}  // namespace

// The options and callbacks keep references to o, so it must outlive the parsing of app. Nothing
// runs here; the callbacks just record the mode for RunEditor.
void AddEditorCommands(CLI::App& app, EditorOptions& o) {
  auto* editor = app.add_subcommand("editor", "The layout editor, the template viewer and the demonstrations");
  editor->require_subcommand(1);
  editor->add_option("--authoring", o.authoring, "The authoring project (default: beside the data folder)");
  editor->add_option("--data", o.data, "The game's data folder (default: the one beside the program)");
  editor->add_option("--out", o.out, "The generator's output folder (default <persistent data>/ProcGenLevels)");
  editor->add_option("--width", o.width, "Window or screenshot width")->check(CLI::Range(16, 8192));
  editor->add_option("--height", o.height, "Window or screenshot height")->check(CLI::Range(16, 8192));
  editor->add_flag("--software", o.software, "Windowed: use the software renderer");
  editor->add_flag("--headless", o.headless, "Run without a window on a simulated clock");
  // The each() hook records that the option was present, which the value cannot show: an explicit
  // --frames 1 equals the default.
  editor->add_option("--frames", o.frames, "Frames to run (headless: 1/60 s each; windowed: then close)")
      ->check(CLI::NonNegativeNumber)
      ->each([&o](const std::string&) { o.framesGiven = true; });
  editor->add_option("--screenshot", o.screenshot, "Save the last frame as PNG");
  editor->add_option("--show", o.show, "Headless: script a scene first (stroke, generate, template, sheet, level:N, procgen:N)");
  // Lets options unknown at this level be matched by the parent command. With the same call on the
  // modes below, "editor layout --width 800" works as well as "editor --width 800 layout".
  editor->fallthrough();
  const std::pair<const char*, const char*> modes[] = {
      {"layout", "The level-layout editor"},
      {"viewer", "The stand-alone template viewer"},
      {"gridtest", "The collision-grid demonstration"},
      {"paper", "The pixel canvas demonstration"},
  };
  for (const auto& [name, help] : modes) {
    auto* sub = editor->add_subcommand(name, help);
    sub->fallthrough();
    // A string copy for the callback to capture by value, since the callback runs during parsing,
    // after this loop has ended.
    const std::string mode = name;
    sub->callback([&o, mode] { o.mode = mode; });
  }
}

// Outermost handler of the command: a standard exception from the set-up or from either runner
// becomes a message on standard error and exit code 1.
int RunEditor(const EditorOptions& o) {
  try {
    engine::MainThread::Bind();
    Prepare(o);
    return o.headless ? RunHeadless(o) : RunWindowed(o);
  } catch (const std::exception& e) {
    std::cerr << "quorbit-tools editor: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace QuorbitTools
