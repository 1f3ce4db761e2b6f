/*
 * Runs settings tests against a loopback content server instead of a real one. SetUp clears the
 * scrambler's offsets, makes a temporary persistent folder and points the backend settings at the
 * server. A test then calls Serve, which registers two signed documents: a redirect that names a
 * branch, and the scrambled settings of that branch. The app id, SKU id and secret come from the
 * same constants on both sides, so file names and signatures agree. Paths, settings and offsets
 * are process-wide state, so tests built on this fixture can't run side by side in one process.
 */
#pragma once
// A loopback content server serving the two settings documents, a temporary persistent folder
// and backend settings pointing at the server, for the settings fetch and model tests.
#include <filesystem>
#include <random>
#include <string>

#include "engine/app/Application.h"
#include "src/backend/settings/SkuDocumentWriter.h"
#include "src/backend/settings/TheRealDorvekCypher.h"
#include "src/backend/transport/BackendSettings.h"
#include "tests/backend/transport/FakeVantuService.h"
#include "tests/backend/transport/TransportTestSupport.h"

namespace TessaroTest {

class SettingsFetchTest : public MainThreadTest {
 protected:
  void SetUp() override {
    MainThreadTest::SetUp();
    Tessaro::TheRealDorvekCypher::ResetForTests();
    // The random suffix gives each test a folder of its own, so a document kept by one can't
    // answer for the next.
    root_ = std::filesystem::temp_directory_path() / ("quorbit-sku-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(root_);
    engine::Application::SetPersistentDataPath(root_.string());
    PointAt(cdn_.BaseUrl());
  }
  void TearDown() override {
    cdn_.Release();
    MainThreadTest::TearDown();
    Tessaro::BackendSettings::ResetForTests();
    engine::Application::ResetForTests();
    std::error_code ec;
    // The error_code overload does not throw, so a folder that can't be removed does not fail the
    // test.
    std::filesystem::remove_all(root_, ec);
  }
  // Production and staging get the same address, so the fetch reaches this server whichever
  // environment is chosen. A test can call it again to move to another address.
  static void PointAt(const std::string& cdn) {
    Tessaro::BackendSettings s;
    s.appID = kAppId;
    s.skuID = kSkuId;
    s.skuSignature = kTestSecret;
    s.production.Cdn = cdn;
    s.staging.Cdn = cdn;
    Tessaro::BackendSettings::Set(s);
  }
  static std::string RedirectPath() { return "/appdocs/1234/appdocs/skuBranch"; }
  static std::string SettingsPath(const std::string& branch) {
    return "/txapi/skusettings/" + Tessaro::SkuDocumentWriter::FileName(kAppId, kSkuId, branch);
  }
  // Serves a redirect to `branch` and that branch's settings, each with a fixed etag.
  void Serve(const std::string& branch, const std::string& settingsJson, std::string etag = "\"s1\"") {
    const std::string redirect = Tessaro::SkuDocumentWriter::RedirectDocument(R"({"Default":{"branch":")" + branch + "\"}}", kTestSecret);
    // The handlers run after Serve has returned, so they capture their text by value.
    cdn_.On(RedirectPath(), [redirect](const FakeVantuService::Recorded&) { return Doc(redirect, "\"r1\""); });
    const auto bytes = Tessaro::SkuDocumentWriter::SettingsDocument(settingsJson, kTestSecret, true);
    // Built from iterators, because scrambled bytes may include zeros that would cut short a
    // string made from a pointer.
    const std::string body(bytes.begin(), bytes.end());
    cdn_.On(SettingsPath(branch), [body, etag](const FakeVantuService::Recorded&) { return Doc(body, etag); });
  }
  static FakeVantuService::Answer Doc(std::string body, std::string etag, int status = 200) {
    FakeVantuService::Answer a;
    a.status = status;
    a.body = std::move(body);
    // An empty etag leaves the header out altogether, which differs from sending an empty one.
    if (!etag.empty()) a.headers.push_back({"ETag", std::move(etag)});
    a.contentType = "application/octet-stream";
    return a;
  }
  // Counts requests by exact path, so a test can tell a fetch from an answer that needed no
  // network.
  std::size_t CountOf(const std::string& path) const {
    std::size_t n = 0;
    for (const auto& r : cdn_.Requests()) n += r.path == path;
    return n;
  }

  FakeVantuService cdn_;
  std::filesystem::path root_;
};

}  // namespace TessaroTest
