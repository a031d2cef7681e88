'use strict';
const KINDS = ['error', 'html', 'http500', 'delay', 'hang', 'drop'];

// One-shot reply faults per path, taken in the order they were set.
class Faults {
  constructor() {
    this.byPath = new Map();
  }

  add(fault) {
    const list = this.byPath.get(fault.path) || [];
    list.push(fault);
    this.byPath.set(fault.path, list);
  }

  take(path) {
    const list = this.byPath.get(path);
    if (!list || !list.length) return null;
    const fault = list.shift();
    if (!list.length) this.byPath.delete(path);
    return fault;
  }

  clear() {
    this.byPath.clear();
  }
}

module.exports = { Faults, KINDS };
