#pragma once
// A map of server records keyed by id, iterating in the order ids were first stored. Reads hand out
// copies or pointers and never insert; a change stores the whole record again.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/math/ordered_map.h"

template <class V>
class LiveMap {
 public:
  using Items = eng::OrderedMap<std::string, V>;

  LiveMap() = default;
  LiveMap(const LiveMap& other) : _items(other._items) {}
  LiveMap(LiveMap&& other) noexcept : _items(std::move(other._items)) { other._shape = NextShape(); }
  LiveMap& operator=(const LiveMap& other) {
    _items = other._items;
    _shape = NextShape();
    return *this;
  }
  LiveMap& operator=(LiveMap&& other) noexcept {
    _items = std::move(other._items);
    _shape = NextShape();
    other._shape = NextShape();
    return *this;
  }

  // By a std::string or a view of one (a record's Text(), a literal): a view makes no std::string.
  bool Contains(const std::string& id) const { return _items.contains(id); }
  template <class T>
    requires std::is_convertible_v<const T&, std::string_view>
  bool Contains(const T& id) const {
    return _items.contains(std::string_view(id));
  }
  // The stored record, or nullptr; valid until the map changes.
  const V* Find(const std::string& id) const { return Found(_items.find(id)); }
  template <class T>
    requires std::is_convertible_v<const T&, std::string_view>
  const V* Find(const T& id) const {
    return Found(_items.find(std::string_view(id)));
  }
  // Copies the stored record into out; false leaves out untouched.
  bool TryGet(const std::string& id, V& out) const {
    const V* found = Find(id);
    if (!found) return false;
    out = *found;
    return true;
  }
  // A new id goes to the end; a known id keeps its place. The record is copied, so an id that refers
  // into the record stays valid during the call.
  void Store(const std::string& id, const V& record) {
    if (_items.insert_or_assign(id, record).second) _shape = NextShape();
  }
  bool Remove(const std::string& id) {
    if (_items.erase(id) == 0) return false;
    _shape = NextShape();
    return true;
  }
  void Clear() {
    _items.clear();
    _shape = NextShape();
  }
  // Changes whenever an id is added or removed or the map is assigned, never otherwise; while it holds,
  // Find answers as it did (a record stored again under a known id keeps its address).
  uint64_t Shape() const { return _shape; }

  size_t Size() const { return _items.size(); }
  bool Empty() const { return _items.empty(); }
  typename Items::const_iterator begin() const { return _items.begin(); }
  typename Items::const_iterator end() const { return _items.end(); }

 private:
  const V* Found(typename Items::const_iterator it) const { return it == _items.end() ? nullptr : &it->second; }
  static uint64_t NextShape() {
    static uint64_t last = 0;
    return ++last;
  }
  Items _items;
  uint64_t _shape = NextShape();
};
