// The shipped test levels "Pooooombles" (dense, every type) and "DozeTest" (sparse, with Doze):
// painted with the brush on the snapping grid and saved through the test panel. With
// QUORBIT_UPDATE_TEST_LEVELS set the run writes them into data/; otherwise it paints them into a
// scratch folder and expects the shipped files to be exactly what the editor saves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "src/tools/editor/DarivirOviza.h"
#include "src/tools/generator/Document.h"
#include "tests/tools/editor/EditorFixture.h"

using namespace Quorbit;
using QuorbitTest::EditorScene;
namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class TestLevelContentTest : public EditorScene {
 protected:
  void SetUp() override {
    EditorScene::SetUp();
    const engine::Scene scene = Load("LayoutEditor.scene.json");
    auto* main = FindUtil::FindComponentInScene<DarivirOvizaMain>(scene, "DarivirOviza");
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(RunUntil([main] { return main->darivirOviza && main->darivirOviza->isInitialised; }));
    app_ = main->darivirOviza.get();
    ui_ = app_->uiRoot.Get();
    types_ = FindUtil::Child<engine::Dropdown>(ui_, "PombleTypeDropdown");
    ASSERT_NE(types_, nullptr);
    auto* snap = FindUtil::Child<engine::Toggle>(ui_, "SnapToGridToggle");
    snap->SetIsOn(true);
  }
  void Paint(PombleType type, engine::Vector2 world) {
    types_->SetValue(static_cast<int>(type) - 1);
    script_.Press(ScreenOf(world)).NextFrame().Release().NextFrame();
    Play();
  }
  void SaveAs(const std::string& name) {
    auto* tests = RequireChild(ui_, "TestPanel");
    FindUtil::Child<engine::InputField>(tests, "SaveTestFileNameInput")->SetText(name);
    FindUtil::Child<engine::Button>(tests, "SaveAsTestLevelButton")->onClick().Invoke();
  }
  DarivirOviza* app_ = nullptr;
  engine::Transform* ui_ = nullptr;
  engine::Dropdown* types_ = nullptr;
};

TEST_F(TestLevelContentTest, PaintedAndSavedThroughTheTestPanel) {
  const bool update = std::getenv("QUORBIT_UPDATE_TEST_LEVELS") != nullptr;
  const fs::path shipped = fs::path(QUORBIT_SOURCE_DIR) / "data/Data/LevelData/TestLevels";
  if (!update) {
    fs::create_directories(persistent_ / "Data/LevelData/TestLevels");
    engine::Application::SetDataPath(persistent_.string());
  }
  const float s = 1200.0f / 23.0f;
  // Dense: rows of every type but None, one type after the other.
  int i = 0;
  for (int row = 0; row < 9; ++row)
    for (int col = 0; col < 20; ++col, ++i)
      Paint(static_cast<PombleType>(1 + i % 18), {-520.0f + col * s, -120.0f - row * s});
  SaveAs("Pooooombles");
  app_->document->Clear();
  // Sparse, with Doze targets among a few others.
  const std::pair<PombleType, engine::Vector2> sparse[] = {
      {PombleType::Doze, {-300, -300}}, {PombleType::Doze, {300, -300}}, {PombleType::Red, {0, -450}},
      {PombleType::Blue, {-450, -650}}, {PombleType::Doze, {0, -800}},   {PombleType::Green, {450, -650}},
  };
  for (const auto& [type, at] : sparse) Paint(type, at);
  SaveAs("DozeTest");
  const fs::path written = (update ? shipped : persistent_ / "Data/LevelData/TestLevels");
  for (const char* name : {"Pooooombles.json", "DozeTest.json"}) {
    ASSERT_TRUE(fs::exists(written / name)) << name;
    if (!update) {
      EXPECT_EQ(ReadAll(written / name), ReadAll(shipped / name)) << name << " differs from the shipped file";
    }
  }
}

}  // namespace
