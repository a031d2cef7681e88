'use strict';
const { now } = require('../clock');

const MAX_LOGS = 1000;
const MAX_DAYS = 60;
const COUNTERS = ['building', 'landrent', 'streetrent', 'streetrentIncome', 'perkbuy', 'perksell', 'dwellersrent',
  'dwellersrentIncome', 'ads', 'rewards', 'purchases', 'deposits', 'racket', 'stolen', 'total'];
const ROLES = ['newbies', 'trainees', 'employee', 'staff'];
const DAY = 86400;

function addLog(world, userId, eventName, data) {
  const logs = (world.state.logs[userId] ||= []);
  logs.unshift({ eventName, createdAt: now(), data });
  if (logs.length > MAX_LOGS) logs.length = MAX_LOGS;
  world.changed = true;
}

function logsOf(world, userId, limit, buildId) {
  let logs = world.state.logs[userId] || [];
  if (buildId) logs = logs.filter((l) => l.data && l.data.buildId === buildId);
  return logs.slice(0, Math.max(0, limit));
}

function emptyDay(from) {
  const day = { from, to: from + DAY - 1 };
  for (const c of COUNTERS.slice(0, 8)) day[c] = 0;
  day.dwellersRoles = Object.fromEntries(ROLES.map((r) => [r, 0]));
  day.dwellersRolesChanges = Object.fromEntries(ROLES.map((r) => [r, 0]));
  for (const c of COUNTERS.slice(8)) day[c] = 0;
  return day;
}

function dayStart(t) {
  return t - (t % DAY);
}

// Adds an amount to one counter of today's summary; `total` follows the signed money flow.
function count(world, userId, counter, amount, signed) {
  const days = (world.state.summaries[userId] ||= []);
  const from = dayStart(now());
  if (!days.length || days[0].from !== from) {
    days.unshift(emptyDay(from));
    if (days.length > MAX_DAYS) days.length = MAX_DAYS;
  }
  days[0][counter] += amount;
  days[0].total += signed;
}

// The last `days` days, today first; days without activity are zero.
function summaries(world, user, days) {
  const stored = world.state.summaries[user._id] || [];
  const today = dayStart(now());
  const result = [];
  for (let i = 0; i < days; i++) {
    const from = today - i * DAY;
    const day = JSON.parse(JSON.stringify(stored.find((d) => d.from === from) || emptyDay(from)));
    day.dwellersRoles = { newbies: 0, ...user.dwellers.roles };
    result.push(day);
  }
  return result;
}

module.exports = { addLog, logsOf, count, summaries };
