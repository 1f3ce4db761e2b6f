/*
 * Builds a small project tree in the temporary folder and points the loader's static roots at it
 * before each test. Tests then fill the tree through the write helpers and read it back through
 * the loader. The sheet helper turns each character into a colour and passes the pixels to the PNG
 * writer in row order, top row first. Because the roots are shared by the whole process, they are
 * cleared again after each test, before the tree is deleted.
 */
#pragma once
// A throw-away authoring project: sheets written with libpng from text rows, text files, and
// the loader's roots pointed at it for the life of the fixture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "src/tools/authoring/DarivirOvizaResources.h"
#include "src/tools/authoring/PngImage.h"
#include "src/tools/authoring/TemplateColors.h"

namespace QuorbitTest {

namespace fs = std::filesystem;

class AuthoringProject : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // Two random numbers in the name keep test processes that run side by side out of each other's
    // trees.
    root = fs::temp_directory_path() / ("quorbit-authoring-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(root / "authoring" / "Procgen" / "LayoutData");
    fs::create_directories(root / "authoring" / "Procgen" / "Data");
    fs::create_directories(root / "data");
    Quorbit::DarivirOvizaResources::SetRoots(root / "authoring", root / "data");
  }
  void TearDown() override {
    Quorbit::DarivirOvizaResources::ClearRoots();
    // With an error code, remove_all reports a file system failure through ec instead of throwing,
    // so a leftover folder does not fail the test.
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  fs::path Sheets() const { return root / "authoring" / "Procgen" / "LayoutData"; }

  void WriteText(const fs::path& file, const std::string& text) const {
    // Parent folders are made on demand, so a test can write to a path whose folders SetUp did not
    // create.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  // One pixel per character: '.' clear, '0'-'9' greys (250 - 20 * digit), '=' a divider pixel,
  // other characters from `legend` (then the built-in letters below).
  static engine::Color32 Pixel(char c, const std::map<char, engine::Color32>& legend) {
    // The legend is searched first, so a test can give even a digit or a built-in letter another
    // colour.
    const auto it = legend.find(c);
    if (it != legend.end()) return it->second;
    using C = Quorbit::TemplateColors;
    if (c >= '0' && c <= '9') {
      // '0' gives 250 and '9' gives 70, so the ten greys stay within a byte and 20 apart.
      const auto v = static_cast<std::uint8_t>(250 - 20 * (c - '0'));
      return {v, v, v, 255};
    }
    switch (c) {
      case '=': return C::TemplateDividerColor;
      case 'F': return C::FractalSpaceColor;
      case 'R': return C::ForceRegenColor;
      case 'C': return C::ForceCamoColor;
      case 'k': return C::KeyColor;
      case 'o': return C::ObstacleAnyColor;
      case 'g': return C::GenericBlockingElementColor;
      case '!': return C::RedColor;
      case 'L': return C::PowerupLightningColor;
      // The clear '.' ends up here, and so does any letter that neither the legend nor the cases
      // know.
      default: return {0, 0, 0, 0};
    }
  }

  void WriteSheet(const std::string& name, const std::vector<std::string>& rows,
                  const std::map<char, engine::Color32>& legend = {}) const {
    std::vector<engine::Color32> pixels;
    // The first row sets the width, so there must be at least one row, and all rows need the same
    // length for the pixel count to equal width * height.
    const auto width = static_cast<std::int32_t>(rows.front().size());
    for (const auto& row : rows)
      for (char c : row) pixels.push_back(Pixel(c, legend));
    std::string error;
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_TRUE(Quorbit::PngImage::Write(Sheets() / (name + ".png"), width, static_cast<std::int32_t>(rows.size()),
                                         pixels, error))
        << error;
  }

  void WriteIndex(const std::vector<std::string>& names) const {
    std::string text = "[";
    // Names a and b give ["a","b"], and an empty list gives []. Names are inserted as they are, so
    // they must not contain quotes or backslashes.
    for (std::size_t i = 0; i < names.size(); ++i) text += (i ? ",\"" : "\"") + names[i] + "\"";
    WriteText(Sheets() / "index.json", text + "]");
  }

  fs::path root;
};

}  // namespace QuorbitTest
