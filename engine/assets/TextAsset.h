#pragma once
// A loaded text or data file: its text and the same bytes.
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class TextAsset final : public Object {
 public:
  TextAsset(std::string name, std::string text) : Object(std::move(name)), text_(std::move(text)) {}

  const std::string& text() const { return text_; }
  std::span<const std::uint8_t> bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(text_.data()), text_.size()};
  }

 private:
  std::string text_;
};

}  // namespace engine
