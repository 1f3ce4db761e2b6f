#pragma once
// A web form: name-value text fields in insertion order, posted URL-encoded.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tessaro {

class WebForm {
 public:
  virtual ~WebForm() = default;

  void AddField(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }
  void AddField(std::string name, std::int32_t value) { AddField(std::move(name), std::to_string(value)); }

  const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields_; }
  // The first value of a field, or nullptr.
  const std::string* Find(std::string_view name) const;
  // application/x-www-form-urlencoded: "a=1&b=x%20y" (spaces as %20, unreserved characters kept).
  std::string Encode() const;

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace Tessaro
