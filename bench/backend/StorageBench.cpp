// A sync moves the whole save: the cost of Storage_Save.Call for a 100 KB base64 save (argument
// JSON, signing, envelope) and of Storage_Load's reading of it with the etag MD5.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "engine/async/MainThread.h"
#include "src/backend/endpoints/StorageEndpoints.h"
#include "src/backend/transport/HashUtilities.h"
#include "src/backend/transport/RecordingHttpRequestFactory.h"

namespace {

// A multiple of four: 102,400 characters make 25,600 full base64 groups, so the text needs no
// padding.
constexpr std::size_t kSaveBytes = 100 * 1024;

// Fills the text from a fixed seed, so each run handles the same characters. x wraps at 32 bits by
// unsigned arithmetic. The shift takes the index from high bits, which vary better than the low
// ones in such a generator, and the mask keeps it within the 64 letters.
std::string Base64Save() {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text(kSaveBytes, 'A');
  std::uint32_t x = 12345;
  for (char& c : text) {
    x = x * 1664525u + 1013904223u;
    c = kAlphabet[(x >> 24) & 63];
  }
  return text;
}

std::shared_ptr<Tessaro::Authority> MakeAuthority() {
  auto a = std::make_shared<Tessaro::Authority>("S3SSION", "no_vantu0123456789abcdef", "https://h", 1234, 5678,
                                                "ABCDEFGH12345678");
  // A fixed nonce, bytes 1 to 8, gives each run the same input to sign.
  a->SetNonceSource([](std::span<std::uint8_t, 8> out) {
    for (std::size_t i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(i + 1);
  });
  return a;
}

// Makes the inherited Receive callable from outside, so a reply can be read without sending a
// request.
class ExposedLoad final : public Tessaro::Storage_Load {
 public:
  using Storage_Load::Storage_Load;
  using Storage_Load::Receive;
};

void BM_StorageSaveCall(benchmark::State& state) {
  engine::MainThread::Reset();
  engine::MainThread::Bind();
  auto factory = std::make_shared<Tessaro::RecordingHttpRequestFactory>();
  auto save = std::make_shared<Tessaro::Storage_Save>(factory, MakeAuthority(), std::make_shared<Tessaro::ApiOptions>());
  const std::string content = Base64Save();
  for (auto _ : state) {
    auto call = save->Call("Profile.Save", content, R"({"deviceID":"0123456789abcdef"})");
    benchmark::DoNotOptimize(call);
    // Clearing and pumping stay outside the timing and happen after each call, so that work does
    // not pile up over the run. The call object itself is destroyed at the end of the body, after
    // timing resumes.
    state.PauseTiming();
    (void)call.IsFaulted();
    factory->Clear();
    engine::MainThread::Pump();
    state.ResumeTiming();
  }
  // Counts the save text only, not the JSON and envelope around it.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kSaveBytes));
  engine::MainThread::Reset();
}
BENCHMARK(BM_StorageSaveCall);

void BM_StorageLoadReceive(benchmark::State& state) {
  auto load = std::make_shared<ExposedLoad>(std::make_shared<Tessaro::RecordingHttpRequestFactory>(), MakeAuthority(),
                                            std::make_shared<Tessaro::ApiOptions>());
  const std::string content = Base64Save();
  nlohmann::ordered_json reply;
  // The etag is the MD5 of this same content, in quotes, so the two must change together to keep
  // matching.
  reply["storage"] = {{"success", true},
                      {"filename", "Profile.Save"},
                      {"data", content},
                      {"etag", "\"" + Tessaro::HashUtilities::HexMD5(content) + "\""},
                      {"storageOptions", {{"metadata", R"({"deviceID":"0123456789abcdef"})"}}}};
  const std::string data = reply.dump();
  for (auto _ : state) {
    auto storage = load->Receive(data);
    benchmark::DoNotOptimize(storage);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kSaveBytes));
}
BENCHMARK(BM_StorageLoadReceive);

}  // namespace
