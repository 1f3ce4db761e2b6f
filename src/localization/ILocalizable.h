#pragma once
// A text that localizes itself from a key: an empty key means the text is not localized.
#include <string>

namespace Quorbit {

class ILocalizable {
 public:
  virtual ~ILocalizable() = default;
  virtual std::string LocalizeKey() const = 0;
  virtual bool Capitalize() const = 0;
  virtual void SetText(std::string text) = 0;
};

}  // namespace Quorbit
