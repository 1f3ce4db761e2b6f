#pragma once
// One page of a search or member list: how many items exist, where the next page starts, the
// page size asked for, and this page's items in order.
#include <cstdint>
#include <vector>

namespace Tessaro {

template <class T>
class PagedCollection {
 public:
  PagedCollection(std::int32_t totalItems, std::int32_t nextOffset, std::int32_t pageLimit)
      : totalItems(totalItems), nextOffset(nextOffset), pageLimit(pageLimit) {
    if (pageLimit > 0) itemList.reserve(static_cast<std::size_t>(pageLimit));
  }
  PagedCollection(std::int32_t totalItems, std::int32_t nextOffset, std::int32_t pageLimit, std::vector<T> items)
      : totalItems(totalItems), nextOffset(nextOffset), pageLimit(pageLimit), itemList(std::move(items)) {}

  const std::vector<T>& items() const { return itemList; }

  std::int32_t totalItems;
  std::int32_t nextOffset;
  std::int32_t pageLimit;

 private:
  std::vector<T> itemList;
};

}  // namespace Tessaro
