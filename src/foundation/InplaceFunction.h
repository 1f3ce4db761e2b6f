#pragma once
// A copyable callable wrapper with fixed inline storage. Unlike std::function it never
// allocates, so per-frame code (grid query filters) can take lambdas without touching the
// heap. A callable larger than the storage is a compile error, not a silent allocation.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Quorbit {

template <class Signature, std::size_t Capacity = 64>
class InplaceFunction;

namespace detail {
template <class T>
struct IsStdFunction : std::false_type {};
template <class S>
struct IsStdFunction<std::function<S>> : std::true_type {};
template <class T>
struct IsInplaceFunction : std::false_type {};
template <class S, std::size_t C>
struct IsInplaceFunction<InplaceFunction<S, C>> : std::true_type {};
}  // namespace detail

template <class R, class... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
 public:
  InplaceFunction() noexcept = default;
  InplaceFunction(std::nullptr_t) noexcept {}  // NOLINT: "no filter" reads naturally as nullptr

  template <class F, class D = std::decay_t<F>,
            class = std::enable_if_t<!detail::IsInplaceFunction<D>::value &&
                                     std::is_invocable_r_v<R, D&, Args...>>>
  InplaceFunction(F&& f) {  // NOLINT: implicit, so lambdas pass straight in
    static_assert(sizeof(D) <= Capacity, "callable too large for InplaceFunction storage");
    static_assert(alignof(D) <= alignof(std::max_align_t), "callable over-aligned for InplaceFunction");
    static_assert(std::is_copy_constructible_v<D>, "InplaceFunction needs a copyable callable");
    if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> || detail::IsStdFunction<D>::value) {
      if (!f) return;  // an empty callable means "none"
    }
    ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
    ops_ = &OpsFor<D>::table;
  }

  InplaceFunction(const InplaceFunction& o) { CopyFrom(o); }
  InplaceFunction& operator=(const InplaceFunction& o) {
    if (this != &o) {
      Reset();
      CopyFrom(o);
    }
    return *this;
  }
  InplaceFunction& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }
  ~InplaceFunction() { Reset(); }

  explicit operator bool() const noexcept { return ops_ != nullptr; }

  // Calling an empty wrapper is a programming error, reported like std::function does.
  R operator()(Args... args) const {
    if (!ops_) throw std::bad_function_call();
    return ops_->invoke(const_cast<unsigned char*>(storage_), std::forward<Args>(args)...);
  }

 private:
  struct Ops {
    R (*invoke)(void*, Args&&...);
    void (*copy)(void* dst, const void* src);
    void (*destroy)(void*) noexcept;
  };
  template <class D>
  struct OpsFor {
    static R Invoke(void* p, Args&&... args) {
      return std::invoke(*static_cast<D*>(p), std::forward<Args>(args)...);
    }
    static void Copy(void* dst, const void* src) { ::new (dst) D(*static_cast<const D*>(src)); }
    static void Destroy(void* p) noexcept { static_cast<D*>(p)->~D(); }
    static constexpr Ops table{&Invoke, &Copy, &Destroy};
  };

  void CopyFrom(const InplaceFunction& o) {
    if (o.ops_) {
      o.ops_->copy(storage_, o.storage_);
      ops_ = o.ops_;
    }
  }
  void Reset() noexcept {
    if (ops_) {
      ops_->destroy(storage_);
      ops_ = nullptr;
    }
  }

  alignas(std::max_align_t) unsigned char storage_[Capacity];
  const Ops* ops_ = nullptr;
};

}  // namespace Quorbit
