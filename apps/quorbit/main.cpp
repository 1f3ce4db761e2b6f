// The game's executable. For now it runs headless: it loads a scene file, runs the frame loop
// for a number of fixed 1/60 s frames on a simulated clock and prints the object tree.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/async/MainThread.h"
#include "engine/scene/ComponentCopy.h"
#include "engine/scene/SceneGraph.h"
#include "engine/time/Clock.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

std::string TypeName(const engine::Component& c) {
  if (const auto* entry = engine::ComponentRegistry::Find(std::type_index(typeid(c)))) return entry->name;
  std::string name = engine::detail::ReadableTypeName(typeid(c));
  const std::string prefix = "engine::";
  if (name.rfind(prefix, 0) == 0) name.erase(0, prefix.size());
  return name;
}

void PrintObject(std::ostream& out, const engine::GameObject& go, int depth) {
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << "- " << go.name() << " ("
      << (go.activeSelf() ? "active" : "inactive") << ") [";
  auto components = go.GetAllComponents();
  for (std::size_t i = 0; i < components.size(); ++i) out << (i ? ", " : "") << TypeName(*components[i]);
  out << "]\n";
  for (int i = 0, n = go.transform()->childCount(); i < n; ++i)
    PrintObject(out, *go.transform()->GetChild(i)->gameObject(), depth + 1);
}

void PrintScene(std::ostream& out, const engine::Scene& scene) {
  out << "Scene \"" << scene.name() << "\"";
  if (!scene.path().empty()) out << " (" << scene.path() << ")";
  out << "\n";
  for (const engine::GameObject* root : scene.GetRootGameObjects()) PrintObject(out, *root, 0);
}

int RunHeadless(const std::string& scenePath, int frames) {
  engine::MainThread::Bind();
  // Simulated frames on a clock of their own: real-time waits follow the frames, so a run does
  // the same however fast the machine is. The date starts at the device's.
  auto clock = std::make_shared<engine::FakeClock>(engine::SystemClock().UtcNowTicks());
  engine::Clock::Set(clock);
  engine::SceneManager::SetScenesFolder(engine::Application::dataPath() + "/Scenes");
  engine::FrameLoop loop;
  try {
    engine::SceneManager::LoadSceneFromFile(scenePath);
  } catch (const engine::SceneLoadException& e) {
    std::cerr << "quorbit: " << e.what() << "\n";
    return 1;
  }
  int run = loop.RunFrames(frames, kFrameSeconds, *clock);
  loop.Quit();
  std::cout << "Ran " << run << " frame" << (run == 1 ? "" : "s") << " of " << kFrameSeconds << " s\n";
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) PrintScene(std::cout, engine::SceneManager::GetSceneAt(i));
  std::cout.flush();
  return engine::Application::isQuitting() ? engine::Application::exitCode() : 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Quorbit, a puzzle-shooter. Headless runs load a scene and print its object tree."};
  bool headless = false;
  int frames = 1;
  std::string scene;
  app.add_flag("--headless", headless, "Run without a window, sound or input");
  app.add_option("--frames", frames, "Frames to run, 1/60 s each (headless)")->check(CLI::NonNegativeNumber);
  app.add_option("--scene", scene, "Scene file to load (headless)");
  CLI11_PARSE(app, argc, argv);

  if (!headless) {
    std::cerr << "quorbit: the windowed game needs the SDL backend, which this build does not have yet; "
                 "use --headless\n";
    return 2;
  }
  if (scene.empty()) {
    std::cerr << "quorbit: --headless needs --scene FILE\n";
    return 2;
  }
  try {
    return RunHeadless(scene, frames);
  } catch (const std::exception& e) {
    std::cerr << "quorbit: " << e.what() << "\n";
    return 1;
  }
}
