/*
 * Serves HTTP on a loopback port and keeps a record of what arrives. Handle runs on the server's
 * threads while the test's thread calls On, Hold, Release and the readers, so mutex_ guards
 * scripts_, requests_ and held_. A request is parsed and its signature checked, then it is
 * recorded, waits while the service is held, and is answered by its path's script or by the
 * defaults.
 */
#include "FakeVantuService.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <stdexcept>

#include "src/backend/transport/HashUtilities.h"

namespace TessaroTest {

FakeVantuService::FakeVantuService(std::string secret) : secret_(std::move(secret)) {
  auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
  // cpp-httplib passes HEAD requests to the Get handlers, so these two routes cover GET, HEAD and
  // POST.
  server_.Get(R"(/.*)", handler);
  server_.Post(R"(/.*)", handler);
  // One request per connection, so no idle kept-alive connection occupies a server thread when
  // Stop waits.
  server_.set_keep_alive_max_count(1);
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("FakeVantuService: no free port");
  // listen_after_bind blocks until the server is stopped, hence the thread. The wait that follows
  // means a constructed service is already accepting requests.
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeVantuService::~FakeVantuService() { Stop(); }

void FakeVantuService::Stop() {
  // Held handlers must be let go first: one still waiting would keep the server from finishing,
  // and join would hang. The joinable check lets the destructor call Stop again after an explicit
  // call.
  Release();
  server_.stop();
  if (thread_.joinable()) thread_.join();
}

void FakeVantuService::On(const std::string& path, Script script) {
  std::lock_guard lock(mutex_);
  scripts_[path] = std::move(script);
}

void FakeVantuService::Hold() {
  std::lock_guard lock(mutex_);
  held_ = true;
}

void FakeVantuService::Release() {
  {
    std::lock_guard lock(mutex_);
    held_ = false;
  }
  released_.notify_all();
}

std::vector<FakeVantuService::Recorded> FakeVantuService::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::size_t FakeVantuService::RequestCount() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

std::string FakeVantuService::EnvelopeSignature(const std::optional<std::string>& session, const std::string& secret,
                                                const std::string& data, const std::string& nonce) {
  return Tessaro::HashUtilities::HexMD5((session ? *session : std::string()) + secret + data + nonce);
}

std::string FakeVantuService::SignedReply(const std::string& data, const std::string& secret) {
  // The ordered type writes error, sig, data in this order, where the plain json type would sort
  // the keys. The data goes in as a string, so dump escapes it, while the signature covers the
  // unescaped text.
  nlohmann::ordered_json reply;
  reply["error"] = nullptr;
  reply["sig"] = Tessaro::HashUtilities::HexHmacSha1(secret, data);
  reply["data"] = data;
  return reply.dump();
}

void FakeVantuService::Handle(const httplib::Request& req, httplib::Response& res) {
  Recorded r;
  r.method = req.method;
  r.path = req.path;
  r.body = req.body;
  for (const auto& [name, value] : req.headers) {
    std::string lower;
    for (char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // emplace keeps the first value when a header name is repeated.
    r.headers.emplace(lower, value);
  }
  // With exceptions off, a body that is not JSON gives a discarded value, is_object() is false and
  // signatureValid stays false.
  const nlohmann::json envelope = nlohmann::json::parse(req.body, nullptr, false);
  if (envelope.is_object() && envelope.contains("auth") && envelope.contains("nonce")) {
    const auto& auth = envelope["auth"];
    if (auth.is_object() && auth.contains("session") && auth["session"].is_string())
      r.session = auth["session"].get<std::string>();
    // Data that is null, missing or not a string counts as empty text, which matches how a client
    // signs absent data.
    r.data = envelope.value("data", nlohmann::json()).is_string() ? envelope["data"].get<std::string>() : "";
    const std::string sig = envelope.value("sig", nlohmann::json()).is_string() ? envelope["sig"].get<std::string>() : "";
    const std::string nonce =
        envelope.value("nonce", nlohmann::json()).is_string() ? envelope["nonce"].get<std::string>() : "";
    r.signatureValid = sig == EnvelopeSignature(r.session, secret_, r.data, nonce);
  }
  Script script;
  {
    std::unique_lock lock(mutex_);
    // Recording comes before the wait, so a test can see the request arrive while its answer is
    // held. The script is looked up after the wait, so one set during a hold still applies, and it
    // runs on a copy outside the lock.
    requests_.push_back(r);
    released_.wait(lock, [this] { return !held_; });
    if (auto it = scripts_.find(req.path); it != scripts_.end()) script = it->second;
  }
  Answer answer;
  // A scripted path is answered whatever its signature. Otherwise the signature is checked before
  // the path, so an unsigned request to an unknown path gets 500 and not 404.
  if (script) {
    answer = script(r);
  } else if (!r.signatureValid) {
    answer.status = 500;
    answer.body = R"({"error":{"type":"ERR_INVALID_SIGNATURE","account":null,"description":"signature mismatch"}})";
  } else if (req.path == "/utility/time") {
    answer.body = SignedReply(R"({"date":{"time":1700000000000}})", secret_);
  } else {
    answer.status = 404;
    answer.body = "no such path";
  }
  res.status = answer.status;
  for (const auto& [name, value] : answer.headers) res.set_header(name.c_str(), value);
  res.set_content(answer.body, answer.contentType.c_str());
}

}  // namespace TessaroTest
