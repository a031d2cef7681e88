'use strict';

// Paths with ":name" segments; a literal segment beats a parameter.
class Router {
  constructor() {
    this.routes = [];
  }

  add(pattern, handler, options = {}) {
    this.routes.push({ segments: pattern.split('/').filter(Boolean), handler, options, pattern });
  }

  addAll(list) {
    for (const [pattern, handler, options] of list) this.add(pattern, handler, options);
  }

  match(path) {
    const parts = path.split('/').filter(Boolean);
    let best = null;
    for (const route of this.routes) {
      if (route.segments.length !== parts.length) continue;
      const params = {};
      let literals = 0;
      let ok = true;
      for (let i = 0; i < parts.length && ok; i++) {
        const seg = route.segments[i];
        if (seg.startsWith(':')) params[seg.slice(1)] = decodeURIComponent(parts[i]);
        else if (seg === parts[i]) literals++;
        else ok = false;
      }
      if (ok && (!best || literals > best.literals)) best = { route, params, literals };
    }
    return best;
  }
}

module.exports = { Router };
