// Costs of one backend request on the main thread: signing and writing the envelope, and the
// reply check (JSON, HMAC-SHA1, the endpoint's reading) for 1 KB and 100 KB of data; the SDK
// logger once it is full.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "src/backend/transport/Authority.h"
#include "src/backend/transport/HashUtilities.h"
#include "src/backend/transport/JsonText.h"
#include "src/backend/transport/Logger.h"
#include "src/backend/transport/Response.h"

namespace {

constexpr const char* kSecret = "ABCDEFGH12345678";

// A JSON argument text of about `size` bytes with quotes and a line break to escape.
std::string Data(std::size_t size) {
  std::string text = "{\"filename\":\"Profile.Save\",\"data\":\"";
  while (text.size() + 3 < size) text += "ab\\\"cd\\nef 0123456789 ";
  text += "\"}";
  return text;
}

Tessaro::Authority MakeAuthority() {
  Tessaro::Authority a("S3SSION", "no_vantu0123456789abcdef", "https://h", 1234, 5678, kSecret);
  a.SetNonceSource([](std::span<std::uint8_t, 8> out) {
    for (std::size_t i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(i + 1);
  });
  return a;
}

void BM_AuthoriseAndWriteEnvelope(benchmark::State& state) {
  auto authority = MakeAuthority();
  const Tessaro::Message message("Storage_Save", "/storage/save/buffer", Data(static_cast<std::size_t>(state.range(0))));
  for (auto _ : state) {
    const auto request = authority.Authorise(message);
    std::string body = Tessaro::Authority::WritePayload(request.payload);
    benchmark::DoNotOptimize(body);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_AuthoriseAndWriteEnvelope)->Arg(1024)->Arg(100 * 1024);

void BM_ReplyCheck(benchmark::State& state) {
  auto authority = MakeAuthority();
  const std::string data = Data(static_cast<std::size_t>(state.range(0)));
  std::string body = "{\"error\":null,\"sig\":\"" + Tessaro::HashUtilities::HexHmacSha1(kSecret, data) + "\",\"data\":";
  Tessaro::AppendJsonString(body, data);
  body += "}";
  const std::optional<std::string> reply = body;
  for (auto _ : state) {
    const std::size_t n = Tessaro::CheckReply(200, reply, "https://h/storage/load", authority,
                                              [](const std::string& d) { return d.size(); });
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ReplyCheck)->Arg(1024)->Arg(100 * 1024);

void BM_LoggerLogAtCapacity(benchmark::State& state) {
  Tessaro::Logger logger;
  for (int i = 0; i < Tessaro::Logger::DEFAULT_MAX_ENTRIES; ++i) logger.Log(Tessaro::LogLevel::INFO, "warm-up");
  const std::string message = "player file saved";
  for (auto _ : state) logger.Log(Tessaro::LogLevel::INFO, message);
}
BENCHMARK(BM_LoggerLogAtCapacity);

}  // namespace
