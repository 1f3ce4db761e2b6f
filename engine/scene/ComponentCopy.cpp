#include "engine/scene/ComponentCopy.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <unordered_map>

namespace engine::detail {

namespace {
// Types are recorded from function-local statics, possibly before main: keep the table behind
// a function and a lock.
struct CloneTable {
  std::mutex mutex;
  std::unordered_map<std::type_index, CloneFn> fns;
};
CloneTable& Table() {
  static CloneTable table;
  return table;
}
}  // namespace

void RecordCloneFn(std::type_index type, CloneFn fn) {
  auto& t = Table();
  std::lock_guard lock(t.mutex);
  t.fns[type] = fn;
}

CloneFn FindCloneFn(std::type_index type) {
  auto& t = Table();
  std::lock_guard lock(t.mutex);
  auto it = t.fns.find(type);
  return it == t.fns.end() ? nullptr : it->second;
}

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = (status == 0 && demangled) ? demangled : type.name();
  std::free(demangled);
  return out;
}

}  // namespace engine::detail
