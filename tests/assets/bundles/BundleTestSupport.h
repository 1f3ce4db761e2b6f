/*
 * Builds tar archives in memory and runs the bundle code against them in a throwaway folder. A
 * test usually passes an archive to Serve, which files it for the HTTP server under its name and
 * hash, then calls Ship to write the settings and the list and to build the catalogue from them.
 * Run then alternates between pumping the main thread and moving the fake clock, so waits of
 * seconds take milliseconds. The server answers on its own thread, so whatever it shares with the
 * test is guarded by one mutex.
 */
#pragma once
// Bundle tests: a temporary data folder (with its catalogue) and persistent folder, a bound main
// thread on a fake clock, a capturing log, and a loopback server handing out bundle files.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Assets.h"
#include "engine/async/MainThread.h"
#include "engine/log/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/time/Clock.h"
#include "src/assets/BundleLoader.h"
#include "src/assets/bundles/AddressableBundles.h"
#include "src/assets/bundles/BundleCache.h"

namespace bundle_test {

namespace fs = std::filesystem;

// One ustar header and its padded data; `type` '0' file, '5' folder, '2' link...
inline std::string TarEntry(const std::string& name, const std::string& data, char type = '0',
                            const std::string& linkTarget = "") {
  std::string h(512, '\0');
  h.replace(0, std::min<std::size_t>(name.size(), 100), name.substr(0, 100));
  // Writes a number as zero-padded octal digits and leaves the last byte of the field as the NUL
  // already there. A size of 700 in the 12-byte field becomes "00000001274".
  auto octal = [&h](std::size_t at, std::size_t width, unsigned long long v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*llo", static_cast<int>(width - 1), v);
    h.replace(at, width - 1, buf);
  };
  octal(100, 8, 0644);
  octal(108, 8, 0);
  octal(116, 8, 0);
  // Only a regular file announces a size, matching the end of the function, where data is added
  // for type '0' alone.
  octal(124, 12, type == '0' ? data.size() : 0);
  octal(136, 12, 0);
  h[156] = type;
  h.replace(157, std::min<std::size_t>(linkTarget.size(), 100), linkTarget.substr(0, 100));
  // The length is given because the NUL after "ustar" belongs to the field; without it the string
  // would end before it.
  h.replace(257, 6, std::string("ustar\0", 6));
  h.replace(263, 2, "00");
  // The checksum is taken with its own field filled with spaces, so this comes after every other
  // field is written and before the sum.
  h.replace(148, 8, "        ");
  unsigned sum = 0;
  for (unsigned char c : h) sum += c;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%06o", sum);
  h.replace(148, 7, std::string(buf, 6) + '\0');
  std::string out = h;
  if (type == '0') {
    out += data;
    // Pads to a full block: 700 bytes leave 188 in the last one, so 324 zeros follow. The outer
    // remainder keeps data of exactly 512 bytes from gaining an empty block.
    out.append((512 - data.size() % 512) % 512, '\0');
  }
  return out;
}

inline std::string Tar(const std::vector<std::string>& entries) {
  std::string out;
  for (const auto& e : entries) out += e;
  // Two blocks of zeros mark the end of a tar archive.
  out.append(1024, '\0');
  return out;
}

class BundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThread::Reset();
    engine::MainThread::Bind();
    clock_ = std::make_shared<engine::FakeClock>();
    engine::Clock::Set(clock_);
    log_ = std::make_shared<engine::CapturingLogSink>();
    previousSink_ = engine::Debug::SetSink(log_);
    // The random number keeps test processes running at the same time out of each other's folders.
    root_ = fs::temp_directory_path() / ("quorbit-bundles-" + std::to_string(std::random_device{}()));
    data_ = root_ / "data";
    persistent_ = root_ / "persistent";
    fs::create_directories(data_ / "Data/Settings");
    fs::create_directories(persistent_);
    engine::Application::SetPersistentDataPath(persistent_.string());
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Quorbit::BundleLoader::ResetForTests();

    server_.Get(R"(/b/([^/]+)/([^/]+)\.tar)", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex_);
      // Counted before the failure check, so requests answered with 500 or 404 are included.
      ++requests_;
      if (failuresLeft_ > 0) {
        --failuresLeft_;
        res.status = 500;
        return;
      }
      auto it = files_.find(req.matches[1].str() + "/" + req.matches[2].str());
      if (it == files_.end()) {
        res.status = 404;
        return;
      }
      res.set_content(it->second, "application/x-tar");
    });
    // One request per connection, so no idle connection is kept open between requests.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    // The port is bound before the thread starts, so port_ is already known to Remote. The loop
    // after this waits until the server runs, so that neither a request nor the stop in TearDown
    // can come too early.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void TearDown() override {
    engine::WebRequest::ResetForTests();
    // Stopping makes the listening call return, so the join can finish. The thread must be joined
    // before the fixture is destroyed, because destroying a joinable std::thread ends the program.
    server_.stop();
    thread_.join();
    Quorbit::BundleLoader::ResetForTests();
    engine::AssetStore::SetCatalog(nullptr);
    engine::Application::ResetForTests();
    engine::Debug::SetSink(previousSink_);
    engine::Clock::Set(nullptr);
    engine::MainThread::Reset();
    std::error_code ec;
    // The error code keeps a folder that cannot be removed from throwing out of TearDown.
    fs::remove_all(root_, ec);
  }

  std::string Remote() const { return "http://127.0.0.1:" + std::to_string(port_) + "/b"; }
  static void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  // A bundle served by the server, listed in the catalogue (holding `key`) and in the shipped
  // list as given (by default, its true hash and size).
  struct Served {
    // `file` holds the bytes of the archive and not a path. `hash` is the one to be listed, which
    // a test may choose to differ from that of the bytes served.
    std::string name, file, hash;
  };
  Served Serve(const std::string& name, const std::string& file) {
    Served s{name, file, Quorbit::BundleCache::HashOf(file)};
    std::lock_guard<std::mutex> lock(mutex_);
    // The key has the same form as the one the server puts together from the two parts of the
    // request path.
    files_[name + "/" + s.hash] = file;
    return s;
  }
  // Writes Bundles.json and bundle_infos.json, then builds the data folder's catalogue.
  void Ship(const std::vector<Served>& catalogue, const std::string& infosJson) {
    std::string bundles;
    for (const auto& s : catalogue) {
      if (!bundles.empty()) bundles += ",";
      bundles += "\"" + s.name + "\":{\"hash\":\"" + s.hash + "\",\"size\":" + std::to_string(s.file.size()) +
                 ",\"keys\":[\"" + s.name + "/Key\"]}";
    }
    Write(data_ / "Data/Settings/Bundles.json", "{\"remoteRoot\":\"" + Remote() + "\",\"bundles\":{" + bundles + "}}");
    // An empty string writes nothing, which is how a test ships without a list; a file from an
    // earlier call stays in place.
    if (!infosJson.empty()) Write(data_ / "bundle_infos.json", infosJson);
    // Built last, because it reads the folder as it is now: files written later are not in this
    // catalogue.
    engine::AssetStore::SetCatalog(std::make_shared<const engine::AssetCatalog>(engine::AssetCatalog::Build(data_)));
  }
  static std::string InfosOf(const std::vector<Served>& listed) {
    std::string out;
    for (const auto& s : listed) {
      if (!out.empty()) out += ",";
      out += "\"" + s.name + "\":{\"hash\":\"" + s.hash + "\",\"size\":" + std::to_string(s.file.size()) + "}";
    }
    return "{" + out + "}";
  }
  // Frames of `stepMs` fake milliseconds (with a little real time for the server) until done or
  // until `seconds` of fake time have passed.
  void Run(double seconds, const std::function<bool()>& done = [] { return false; }, double stepMs = 50) {
    // `done` is asked before each step, the first included, so a condition that already holds
    // costs no time. The clock moves after the pump, so work falling due at the last advance runs
    // only at the next pump.
    for (double t = 0; t < seconds * 1000 && !done(); t += stepMs) {
      engine::MainThread::Pump();
      std::this_thread::sleep_for(std::chrono::microseconds(300));
      clock_->AdvanceMilliseconds(stepMs);
    }
  }
  int Requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }
  void FailNext(int n) {
    std::lock_guard<std::mutex> lock(mutex_);
    failuresLeft_ = n;
  }
  // Every file under the folder, relative to it.
  static std::vector<std::string> FilesUnder(const fs::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    // A missing folder sets the error code and gives an empty list, so tests can also ask about
    // folders that were never made.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (!it->is_directory()) out.push_back(fs::relative(it->path(), folder).generic_string());
    // Directory iteration has no fixed order, so the paths are sorted to be compared with a
    // literal list.
    std::sort(out.begin(), out.end());
    return out;
  }

  std::shared_ptr<engine::FakeClock> clock_;
  std::shared_ptr<engine::CapturingLogSink> log_;
  std::shared_ptr<engine::ILogSink> previousSink_;
  fs::path root_, data_, persistent_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  // Guards files_, requests_ and failuresLeft_, which the server's handler uses on its own thread
  // while the test sets or reads them.
  std::mutex mutex_;
  std::map<std::string, std::string> files_;
  int requests_ = 0;
  int failuresLeft_ = 0;
};

}  // namespace bundle_test
