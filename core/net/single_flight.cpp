/*
 * A guard's owner pointer is its duty to clear the busy mark; moving hands that duty over and
 * leaves null behind, so the mark is cleared once.
 */
#include "core/net/single_flight.h"

SingleFlight::Guard& SingleFlight::Guard::operator=(Guard&& other) noexcept {
  if (this != &other) {
    Release();
    _owner = other._owner;
    other._owner = nullptr;
  }
  return *this;
}

void SingleFlight::Guard::Release() {
  if (_owner) _owner->_busy = false;
  _owner = nullptr;
}

SingleFlight::Guard SingleFlight::Enter() {
  _busy = true;
  return Guard(this);
}
