/*
 * Walks two separate vectors under one running index, which At turns into an entity when an
 * iterator is dereferenced. The range only points to the vectors and its iterators point back to
 * the range, so the vectors must outlive the range, and the range its iterators.
 */
#pragma once
// A lazy walk over a level's pombles and then its obstacles, as LevelEntity, without building a
// combined list.
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "src/level/LevelEntity.h"

namespace Quorbit {

class Obstacle;
class Pomble;

class LevelEntityRange {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = LevelEntity;
    using difference_type = std::ptrdiff_t;
    using pointer = LevelEntity*;
    using reference = LevelEntity&;

    Iterator() = default;
    Iterator(const LevelEntityRange* range, std::size_t index) : range_(range), index_(index) {}
    LevelEntity& operator*() const { return range_->At(index_); }
    LevelEntity* operator->() const { return &range_->At(index_); }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      ++index_;
      return old;
    }
    // Compares the index alone, so only iterators of the same range can be meaningfully compared.
    bool operator==(const Iterator& other) const { return index_ == other.index_; }

   private:
    const LevelEntityRange* range_ = nullptr;
    std::size_t index_ = 0;
  };

  LevelEntityRange(const std::vector<std::unique_ptr<Pomble>>& pombles,
                   const std::vector<std::unique_ptr<Obstacle>>& obstacles)
      : pombles_(&pombles), obstacles_(&obstacles) {}

  Iterator begin() const { return Iterator(this, 0); }
  // One past the last entity: with 3 pombles and 2 obstacles the end index is 5, and index 3 is
  // the first obstacle.
  Iterator end() const { return Iterator(this, size()); }
  std::size_t size() const { return pombles_->size() + obstacles_->size(); }

 private:
  LevelEntity& At(std::size_t index) const;

  const std::vector<std::unique_ptr<Pomble>>* pombles_;
  const std::vector<std::unique_ptr<Obstacle>>* obstacles_;
};

}  // namespace Quorbit
