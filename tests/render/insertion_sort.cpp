// Insertion sort: the order std::stable_sort gives, ties in their first order.
#include "platform/render/insertion_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace render {
namespace {

using Item = std::pair<int, int>;  // key, first position

// Both ways round: the canvases go up by sort order, the signs down by distance.
TEST(InsertionSortTest, MatchesTheStableSortWithTies) {
  const auto up = [](const Item& a, const Item& b) { return a.first < b.first; };
  const auto down = [](const Item& a, const Item& b) { return a.first > b.first; };
  std::mt19937 random(7);
  for (int size : {0, 1, 2, 5, 40}) {
    SCOPED_TRACE(size);
    std::vector<Item> items;
    for (int i = 0; i < size; ++i) items.push_back({static_cast<int>(random() % 4), i});
    std::vector<Item> expected = items, sorted = items;
    std::stable_sort(expected.begin(), expected.end(), up);
    InsertionSort(sorted, up);
    EXPECT_EQ(sorted, expected);
    expected = sorted = items;
    std::stable_sort(expected.begin(), expected.end(), down);
    InsertionSort(sorted, down);
    EXPECT_EQ(sorted, expected);
  }
}

}  // namespace
}  // namespace render
