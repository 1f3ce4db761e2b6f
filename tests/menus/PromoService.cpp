/*
 * Runs an HTTP server on a background thread and answers GET requests from a route table that a
 * test can change while it runs. The constructor binds a port and returns once the server is
 * running; the destructor stops it and joins the thread. Serve and Hits share the route and hit
 * maps with the request handler, under one mutex.
 */
#include "tests/menus/PromoService.h"

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace promo_test {

struct PromoService::Impl {
  struct Route {
    int status = 200;
    std::string body;
  };
  httplib::Server server;
  std::thread thread;
  int port = 0;
  mutable std::mutex mutex;
  std::map<std::string, Route> routes;
  std::map<std::string, int> hits;
};

PromoService::PromoService() : impl_(std::make_unique<Impl>()) {
  Impl& impl = *impl_;
  impl.server.Get(".*", [&impl](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard<std::mutex> lock(impl.mutex);
    // Counted before the lookup, so a path without a route still adds a hit.
    ++impl.hits[req.path];
    const auto it = impl.routes.find(req.path);
    if (it == impl.routes.end()) {
      res.status = 404;
      return;
    }
    res.status = it->second.status;
    res.set_content(it->second.body, "application/octet-stream");
  });
  // One request per connection: a kept-alive client connection would hold the stop for seconds.
  impl.server.set_keep_alive_max_count(1);
  // Bound before the thread starts, so that Base() has the port the system picked.
  impl.port = impl.server.bind_to_any_port("127.0.0.1");
  impl.thread = std::thread([&impl] { impl.server.listen_after_bind(); });
  while (!impl.server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

PromoService::~PromoService() {
  // Stopping ends the listen call; joining first would wait forever.
  impl_->server.stop();
  impl_->thread.join();
}

std::string PromoService::Base() const { return "http://127.0.0.1:" + std::to_string(impl_->port); }

void PromoService::Serve(const std::string& path, std::string body, int status) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->routes[path] = Impl::Route{status, std::move(body)};
}

int PromoService::Hits(const std::string& path) const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  const auto it = impl_->hits.find(path);
  return it == impl_->hits.end() ? 0 : it->second;
}

}  // namespace promo_test
