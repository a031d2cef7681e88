#pragma once
// Rows made from a row template under a parent, kept by handle and destroyed together.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace spawned_rows {

// A shown copy of tpl under parent, with its component T; none without either (or without T).
template <class T>
T* Spawn(const eng::Template& tpl, const eng::Handle<eng::Transform>& parent) {
  if (!tpl || !parent) return nullptr;
  eng::GameObject* clone = eng::Instantiate(tpl, parent.get());
  T* part = clone ? clone->GetComponent<T>() : nullptr;
  if (part) clone->SetActive(true);
  return part;
}

// Destroys the objects of every row still there and empties the list.
template <class T>
void DestroyAll(std::vector<eng::Handle<T>>& rows) {
  for (const auto& row : rows)
    if (row) eng::Destroy(row->gameObject());
  rows.clear();
}

}  // namespace spawned_rows
