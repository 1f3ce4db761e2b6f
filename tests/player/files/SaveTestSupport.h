#pragma once
// Shared set-up of the save-file tests: a fresh folder per test, a fake clock, a bound main thread
// pumped by hand, the recording analytics sender and a small record type.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/async/MainThread.h"
#include "engine/core/AtomicFile.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/time/Clock.h"
#include "src/backend/settings/Analytics.h"

namespace SaveTests {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

struct Record {
  std::string name;
  std::int32_t level = 0;
  std::vector<std::int32_t> items;
  bool operator==(const Record&) const = default;
};

inline void to_json(nlohmann::json& j, const Record& r) {
  j = nlohmann::json{{"name", r.name}, {"level", r.level}, {"items", r.items}};
}
inline void from_json(const nlohmann::json& j, Record& r) {
  j.at("name").get_to(r.name);
  j.at("level").get_to(r.level);
  j.at("items").get_to(r.items);
}

inline Record Ada() { return Record{"Ada", 12, {1, 2, 3}}; }
inline Record Bob() { return Record{"Bob", 40, {9, 8}}; }

inline Bytes ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
inline void WriteBytes(const fs::path& p, const Bytes& b) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Every salt drawn is 00 01 02 ... 17 until the test ends (SaveTest puts the real source back).
inline void FixedSalt() {
  engine::crypto::SecureRandom::SetSourceForTests([](std::span<std::uint8_t> out) {
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<std::uint8_t>(i);
  });
}

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("saves-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    clock_ = std::make_shared<engine::FakeClock>();
    engine::Clock::Set(clock_);
    engine::MainThread::Reset();
    engine::MainThread::Bind();
    Tessaro::Analytics::ResetForTests();
    sender_ = std::make_shared<Tessaro::RecordingAnalyticsSender>();
    sender_->logNames = false;
    Tessaro::Analytics::SetSender(sender_);
  }
  void TearDown() override {
    engine::AtomicFile::SetStepHookForTests(nullptr);
    engine::crypto::SecureRandom::SetSourceForTests(nullptr);
    engine::MainThread::Reset();
    engine::Clock::Set(nullptr);
    Tessaro::Analytics::ResetForTests();
    fs::remove_all(dir_);
  }

  // Runs `frames` frames of the main thread, moving the clock `secondsPerFrame` before each.
  void Frames(int frames, double secondsPerFrame = 0) {
    for (int i = 0; i < frames; ++i) {
      clock_->AdvanceSeconds(secondsPerFrame);
      engine::MainThread::Pump();
    }
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  fs::path dir_;
  std::shared_ptr<engine::FakeClock> clock_;
  std::shared_ptr<Tessaro::RecordingAnalyticsSender> sender_;
};

}  // namespace SaveTests
