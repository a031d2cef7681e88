'use strict';
const { newId } = require('../ids');
const { now } = require('../clock');

function levelCount(world) {
  return Object.keys(world.settings.LevelSettings).length;
}

// Adds experience and raises the level while the next threshold is reached.
function addExperience(world, user, amount) {
  if (amount <= 0) return;
  user.experience += amount;
  while (user.level < levelCount(world)) {
    const next = world.levelEntry(user.level + 1);
    if (!next || user.experience < next.experienceThreshold) break;
    user.level += 1;
    user.rewards.push({ data: { days: 0 }, amount: 100 * user.level, _id: newId(), name: 'levelUp', timestamp: now() });
  }
  updateRating(world, user);
  world.touchUser(user);
}

// Business rating: building levels of finished buildings plus experience.
function updateRating(world, user) {
  const levels = world.buildsOf(user._id)
    .filter((b) => !b.building || b.building.progress >= 100)
    .reduce((sum, b) => sum + b.level, 0);
  user.rating = Math.round((levels * 1.5 + user.experience / 100) * 10) / 10;
}

function scores(user) {
  return Math.round((user.rating * 10 + user.level) * 10) / 10;
}

module.exports = { addExperience, updateRating, scores };
