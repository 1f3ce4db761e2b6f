#pragma once
// The desktop build's stand-in store quotes the prices of Data/Settings/FakeStorePrices.json:
//   {"prices": {"<product id>": {"price": "$0.99", "currency": "USD", "value": 0.99}, ...}}
// A store that is not the stand-in is left alone; a malformed entry is logged and skipped.
#include <string>

namespace engine {
class FakeInAppStore;
}

namespace Quorbit {

class FakeStorePrices {
 public:
  // The shipped file applied to the current store service; the number of products priced.
  static int Apply();
  static int Apply(const std::string& json, engine::FakeInAppStore& store);
};

}  // namespace Quorbit
