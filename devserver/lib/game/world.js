'use strict';
const { refuse } = require('../errors');
const { own } = require('../ids');
const { merged } = require('../settingsEdit');

// Lookups over the seed and the state, and the batch of users and buildings to push.
class World {
  constructor(seed, state, push, log) {
    this.seed = seed;
    this.state = state;
    this.push = push;
    this.log = log;
    this.changed = false;
    this.touchedUsers = new Set();
    this.touchedBuilds = new Set();
    this.nextDayPush = 0;
  }

  // The seed's settings with the admin account's changes (state.settings) over them.
  get settings() {
    if (!this.settingsCache || this.settingsCache.state !== this.state) {
      this.settingsCache = { state: this.state, settings: merged(this.seed.settings, this.state.settings) };
    }
    return this.settingsCache.settings;
  }

  changeSettings(change) {
    if (!this.state.settings) this.state.settings = {};
    change(this.state.settings);
    this.settingsCache = null;
    this.changed = true;
  }

  // The store product the admin account created for this product id, or undefined.
  storeProduct(productId) {
    return (this.state.iaps || []).find((p) => p.productId === productId);
  }
  get rules() { return this.seed.rules; }

  // The seed's perks or building types with the admin account's records (state.catalog) over them: a changed
  // record keeps its place, a new one follows; a disabled one is still found by id.
  catalog(kind) {
    // The cache belongs to one state object: a reset replaces the state and so empties it.
    if (!this.catalogCache || this.catalogCache.state !== this.state) this.catalogCache = { state: this.state };
    if (!this.catalogCache[kind]) {
      const saved = (this.state.catalog && this.state.catalog[kind]) || [];
      const byId = new Map(saved.map((r) => [r._id, r]));
      const merged = this.seed[kind].map((r) => byId.get(r._id) || r);
      const seedIds = new Set(this.seed[kind].map((r) => r._id));
      this.catalogCache[kind] = merged.concat(saved.filter((r) => !seedIds.has(r._id)));
    }
    return this.catalogCache[kind];
  }

  saveCatalogRecord(kind, record) {
    if (!this.state.catalog) this.state.catalog = { perks: [], buildTypes: [] };
    const saved = this.state.catalog[kind];
    const at = saved.findIndex((r) => r._id === record._id);
    if (at < 0) saved.push(record);
    else saved[at] = record;
    this.catalogCache = null;
    this.changed = true;
  }

  buildType(id) { return this.catalog('buildTypes').find((t) => t._id === id); }
  perk(id) { return this.catalog('perks').find((p) => p._id === id); }
  region(id) { return this.state.regions.find((r) => r._id === id); }
  // A type that only a bought building pack (a store product) lets its buyer build.
  isPackType(id) { return this.seed.products.some((p) => (p.builds || []).some((b) => b.typeId === id)); }
  levelEntry(level) { return this.settings.LevelSettings['level' + level]; }

  streetOf(userId) {
    return Object.values(this.state.streets).find((s) => s.owner === userId);
  }

  buildsOf(userId) {
    return Object.values(this.state.builds).filter((b) => b.owner === userId);
  }

  buildsOfRegion(regionId) {
    return Object.values(this.state.builds).filter((b) => b.location.regionId === regionId);
  }

  street(id) {
    const street = own(this.state.streets, id);
    if (!street) refuse('Unknown street ' + id);
    return street;
  }

  build(id) {
    const build = own(this.state.builds, id);
    if (!build) refuse('Unknown build ' + id);
    return build;
  }

  ownBuild(user, id) {
    const build = this.build(id);
    if (build.owner !== user._id) refuse('Build ' + id + ' belongs to another user');
    return build;
  }

  user(id) {
    const user = own(this.state.users, id);
    if (!user) refuse('Unknown user ' + id);
    return user;
  }

  touchUser(user) { this.touchedUsers.add(user._id); this.changed = true; }
  touchBuild(build) { this.touchedBuilds.add(build._id); this.changed = true; }

  // Pushes every building and profile changed since the last flush.
  flush() {
    for (const id of this.touchedBuilds) {
      const build = this.state.builds[id];
      if (build) this.push.build(build);
    }
    for (const id of this.touchedUsers) {
      const user = this.state.users[id];
      if (user) this.push.profile(user);
    }
    this.touchedBuilds.clear();
    this.touchedUsers.clear();
  }
}

module.exports = { World };
