#pragma once
// Holds a string for display; the headless stand-in for a label.
#include <string>

#include "engine/scene/Component.h"

namespace engine {

class TextHolder : public Component {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }

  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;

 private:
  std::string text_;
};

}  // namespace engine
