#pragma once
// A small map from string keys to values, kept sorted by key in one array: a record's handful of named
// amounts in one heap block instead of one node each. Reads and writes as a JSON object, like std::map.
#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng::json {

template <class T>
class FlatMap {
 public:
  using value_type = std::pair<std::string, T>;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  FlatMap() = default;
  // A key given twice keeps its last value.
  FlatMap(std::initializer_list<value_type> items) {
    for (const auto& [key, value] : items) (*this)[key] = value;
  }

  // The value of key, inserted as T{} when missing.
  T& operator[](std::string_view key) {
    auto it = LowerBound(key);
    if (it == _items.end() || it->first != key) it = _items.emplace(it, std::string(key), T{});
    return it->second;
  }
  // Throws std::out_of_range for a missing key.
  const T& at(std::string_view key) const {
    const auto it = find(key);
    if (it == end()) throw std::out_of_range("FlatMap::at");
    return it->second;
  }
  const_iterator find(std::string_view key) const {
    const auto it = LowerBound(key);
    return it != _items.end() && it->first == key ? it : _items.end();
  }
  bool contains(std::string_view key) const { return find(key) != end(); }

  // Takes unsorted members as they come; a key given twice keeps its last value.
  void Assign(std::vector<value_type> items) {
    const auto byKey = [](const value_type& a, const value_type& b) { return a.first < b.first; };
    if (items.size() > kInsertionSortLimit) {
      std::stable_sort(items.begin(), items.end(), byKey);
    } else {  // stable too, and without stable_sort's scratch buffer
      for (size_t i = 1; i < items.size(); ++i)
        for (size_t j = i; j > 0 && byKey(items[j], items[j - 1]); --j) std::swap(items[j], items[j - 1]);
    }
    size_t kept = 0;
    for (size_t i = 0; i < items.size(); ++i) {
      if (kept > 0 && items[kept - 1].first == items[i].first) items[kept - 1].second = std::move(items[i].second);
      else if (kept++ != i) items[kept - 1] = std::move(items[i]);
    }
    items.resize(kept);
    _items = std::move(items);
  }

  size_t size() const { return _items.size(); }
  bool empty() const { return _items.empty(); }
  void clear() { _items.clear(); }
  const_iterator begin() const { return _items.begin(); }
  const_iterator end() const { return _items.end(); }

  bool operator==(const FlatMap&) const = default;

 private:
  typename std::vector<value_type>::iterator LowerBound(std::string_view key) {
    return std::lower_bound(_items.begin(), _items.end(), key,
                            [](const value_type& item, std::string_view k) { return item.first < k; });
  }
  const_iterator LowerBound(std::string_view key) const {
    return std::lower_bound(_items.begin(), _items.end(), key,
                            [](const value_type& item, std::string_view k) { return item.first < k; });
  }

  static constexpr size_t kInsertionSortLimit = 32;
  std::vector<value_type> _items;
};

}  // namespace eng::json
