'use strict';
const { isSafeId } = require('./ids');

// Paths with ":name" segments; a literal segment beats a parameter. A parameter is percent-decoded once;
// a malformed escape or an unsafe id makes the match `bad`.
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
        if (seg.startsWith(':')) params[seg.slice(1)] = decodeSegment(parts[i]);
        else if (seg === parts[i]) literals++;
        else ok = false;
      }
      if (ok && (!best || literals > best.literals)) best = { route, params, literals };
    }
    if (best) best.bad = Object.values(best.params).some((v) => !isSafeId(v));
    return best;
  }
}

function decodeSegment(part) {
  try {
    return decodeURIComponent(part);
  } catch {
    return null;
  }
}

module.exports = { Router };
