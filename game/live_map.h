#pragma once
// A map of server records keyed by id, iterating in the order ids were first stored. Reads hand out
// copies or pointers and never insert; a change stores the whole record again.
#include <string>

#include "engine/math/ordered_map.h"

template <class V>
class LiveMap {
 public:
  using Items = eng::OrderedMap<std::string, V>;

  bool Contains(const std::string& id) const { return _items.contains(id); }
  // The stored record, or nullptr; valid until the map changes.
  const V* Find(const std::string& id) const {
    auto it = _items.find(id);
    return it == _items.end() ? nullptr : &it->second;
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
  void Store(const std::string& id, const V& record) { _items.insert_or_assign(id, record); }
  bool Remove(const std::string& id) { return _items.erase(id) != 0; }
  void Clear() { _items.clear(); }

  size_t Size() const { return _items.size(); }
  bool Empty() const { return _items.empty(); }
  typename Items::const_iterator begin() const { return _items.begin(); }
  typename Items::const_iterator end() const { return _items.end(); }

 private:
  Items _items;
};
