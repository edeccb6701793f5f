// Stable in-place insertion sort for the few items a renderer orders each frame (canvases,
// signs): no temporary buffer as std::stable_sort takes, so a steady frame does no heap work.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace render {

// Orders `items` so that an item comes before the ones it is `before`; items that are not
// `before` each other keep their order.
template <class T, class Before>
void InsertionSort(std::vector<T>& items, Before&& before) {
  for (size_t i = 1; i < items.size(); ++i) {
    T item = std::move(items[i]);
    size_t j = i;
    for (; j > 0 && before(item, items[j - 1]); --j) items[j] = std::move(items[j - 1]);
    items[j] = std::move(item);
  }
}

}  // namespace render
