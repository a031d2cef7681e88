'use strict';
const views = require('./views');

// Every push is one event whose name is the channel; Socket.IO writes it as compact JSON.
// The client subscribes only on its side, so pushes go to every connected socket.
class Push {
  constructor(io) {
    this.io = io;
  }

  emit(channel, payload) {
    this.io.emit(channel, payload);
  }

  profile(user) {
    this.emit(user._id, views.profilePush(user));
  }

  build(build) {
    this.emit(build._id, build);
  }

  region(regionId, event, data) {
    this.emit(regionId, { event, data });
  }

  regionDay(region) {
    this.emit(region._id, views.regionMessage(region));
  }

  userEvent(userId, event, data) {
    this.emit(userId + '_events', { event, data });
  }

  ads(userId, payload) {
    this.emit(userId + '_ads', payload);
  }
}

module.exports = { Push };
