#pragma once
// A loopback stand-in of the API and static storage for the cross-promotion tests: serves the
// routes it is given on 127.0.0.1 and counts the requests per path (404 for anything else). Kept
// apart from the tests so that the HTTP server's headers meet no game header.
#include <memory>
#include <string>

namespace promo_test {

class PromoService {
 public:
  PromoService();
  ~PromoService();
  PromoService(const PromoService&) = delete;
  PromoService& operator=(const PromoService&) = delete;

  std::string Base() const;
  void Serve(const std::string& path, std::string body, int status = 200);
  int Hits(const std::string& path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace promo_test
