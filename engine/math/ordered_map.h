#pragma once
// Map that iterates in insertion order, with hashed lookup. Assigning to an existing key keeps its place;
// erasing keeps the order of the rest; a key erased and inserted again goes to the end.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <list>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace eng {

// Hashes text keys as views (the same value std::hash<std::string> gives); with std::equal_to<> a hashed
// container of std::string keys is looked up by a view or a literal without making a std::string.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

namespace detail {template <typename K, typename Hash>
inline constexpr bool kTextKeys = std::is_same_v<K, std::string> && std::is_same_v<Hash, std::hash<std::string>>;
}  // namespace detail

template <typename K, typename V, typename Hash = std::hash<K>>
class OrderedMap {
 public:
  using value_type = std::pair<const K, V>;
  using iterator = typename std::list<value_type>::iterator;
  using const_iterator = typename std::list<value_type>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> items) {
    for (const auto& item : items) insert_or_assign(item.first, item.second);
  }
  OrderedMap(const OrderedMap& other) { *this = other; }
  OrderedMap& operator=(const OrderedMap& other) {
    if (this == &other) return *this;
    clear();
    for (const auto& item : other) insert_or_assign(item.first, item.second);
    return *this;
  }
  // std::list and std::unordered_map moves keep the stored iterators valid.
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(OrderedMap&&) noexcept = default;

  iterator begin() { return _items.begin(); }
  iterator end() { return _items.end(); }
  const_iterator begin() const { return _items.begin(); }
  const_iterator end() const { return _items.end(); }

  size_t size() const { return _items.size(); }
  bool empty() const { return _items.empty(); }
  void clear() {
    _index.clear();
    _items.clear();
  }
  bool contains(const K& key) const { return _index.count(key) != 0; }
  // Lookups by a view of a text key (a literal, a std::string_view): no std::string is made.
  template <typename T>
    requires(detail::kTextKeys<K, Hash> && std::is_convertible_v<const T&, std::string_view>)
  bool contains(const T& key) const {
    return _index.find(std::string_view(key)) != _index.end();
  }
  template <typename T>
    requires(detail::kTextKeys<K, Hash> && std::is_convertible_v<const T&, std::string_view>)
  iterator find(const T& key) {
    auto it = _index.find(std::string_view(key));
    return it == _index.end() ? _items.end() : it->second;
  }
  template <typename T>
    requires(detail::kTextKeys<K, Hash> && std::is_convertible_v<const T&, std::string_view>)
  const_iterator find(const T& key) const {
    auto it = _index.find(std::string_view(key));
    return it == _index.end() ? _items.end() : const_iterator(it->second);
  }

  iterator find(const K& key) {
    auto it = _index.find(key);
    return it == _index.end() ? _items.end() : it->second;
  }
  const_iterator find(const K& key) const {
    auto it = _index.find(key);
    return it == _index.end() ? _items.end() : const_iterator(it->second);
  }

  // Inserts a default value at the end when the key is new.
  V& operator[](const K& key) {
    auto it = _index.find(key);
    if (it != _index.end()) return it->second->second;
    return Append(key, V{})->second;
  }

  // Returns the entry and whether it was inserted (true) or assigned (false).
  template <typename M>
  std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
    auto it = _index.find(key);
    if (it != _index.end()) {
      it->second->second = std::forward<M>(value);
      return {it->second, false};
    }
    return {Append(key, std::forward<M>(value)), true};
  }

  size_t erase(const K& key) {
    auto it = _index.find(key);
    if (it == _index.end()) return 0;
    _items.erase(it->second);
    _index.erase(it);
    return 1;
  }
  iterator erase(iterator pos) {
    _index.erase(pos->first);
    return _items.erase(pos);
  }

 private:
  template <typename M>
  iterator Append(const K& key, M&& value) {
    _items.emplace_back(key, std::forward<M>(value));
    auto last = std::prev(_items.end());
    _index.emplace(key, last);
    return last;
  }

  using IndexHash = std::conditional_t<detail::kTextKeys<K, Hash>, TextHash, Hash>;
  using IndexEqual = std::conditional_t<detail::kTextKeys<K, Hash>, std::equal_to<>, std::equal_to<K>>;
  std::list<value_type> _items;
  std::unordered_map<K, iterator, IndexHash, IndexEqual> _index;
};

}  // namespace eng
