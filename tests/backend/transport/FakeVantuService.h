#pragma once
// A stand-in for the backend service in tests: cpp-httplib on 127.0.0.1 at a free port, serving
// from its own thread, stopped when the object goes. It checks each envelope's signature with the
// test secret, records every request and answers as scripted (signed data by default for the
// time path, errors, statuses, headers, held answers).
#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TransportTestSupport.h"

namespace TessaroTest {

class FakeVantuService {
 public:
  struct Recorded {
    std::string method;
    std::string path;
    std::string body;
    std::map<std::string, std::string> headers;  // names lower-cased
    bool signatureValid = false;
    std::optional<std::string> session;  // from "auth", when an envelope
    std::string data;
  };
  struct Answer {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string contentType = "application/json";
  };
  using Script = std::function<Answer(const Recorded&)>;

  explicit FakeVantuService(std::string secret = kTestSecret);
  ~FakeVantuService();
  FakeVantuService(const FakeVantuService&) = delete;
  FakeVantuService& operator=(const FakeVantuService&) = delete;

  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int Port() const { return port_; }

  // Stops answering and waits for the answer in flight, so nothing a script refers to is read
  // after its owner goes (the destructor does it too).
  void Stop();

  // Answers requests (of any method) to `path`; unscripted paths get the default.
  void On(const std::string& path, Script script);
  // While held, answers wait (the request is recorded first) until Release.
  void Hold();
  void Release();

  std::vector<Recorded> Requests() const;
  std::size_t RequestCount() const;

  // {"error":null,"sig":<HMAC-SHA1 of data>,"data":<data as a JSON string>}
  static std::string SignedReply(const std::string& data, const std::string& secret = kTestSecret);
  // md5 of [session] + secret + data + nonce
  static std::string EnvelopeSignature(const std::optional<std::string>& session, const std::string& secret,
                                       const std::string& data, const std::string& nonce);

 private:
  void Handle(const httplib::Request& req, httplib::Response& res);

  std::string secret_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool held_ = false;
  std::map<std::string, Script> scripts_;
  std::vector<Recorded> requests_;
};

}  // namespace TessaroTest
