#pragma once
// The transport in use: the engine's asynchronous web request, polled once per frame until done
// or timed out. A timed-out request is aborted and released; its late result reaches nobody.
// The factory may go away while its requests run: a request needs it only while starting.
#include "src/backend/transport/HttpRequestFactory.h"

namespace engine {
class WebRequest;
}

namespace Tessaro {

class UwrHttpRequestFactory : public HttpRequestFactory {
 public:
  engine::Task<HttpResponse> Get(std::string url, std::optional<std::string> etag) override;
  engine::Task<HttpResponse> Head(std::string url, std::optional<std::string> etag) override;
  engine::Task<HttpResponse> Post(std::string url, std::string data) override;

 private:
  struct Outgoing {
    std::string method;
    std::string url;
    std::optional<std::string> etag;
    std::optional<std::string> body;
  };
  engine::Task<HttpResponse> Send(Outgoing outgoing);
};

}  // namespace Tessaro
