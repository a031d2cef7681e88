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

function emptyDay(from, duration) {
  const day = { from, to: from + duration - 1 };
  for (const c of COUNTERS.slice(0, 8)) day[c] = 0;
  day.dwellersRoles = Object.fromEntries(ROLES.map((r) => [r, 0]));
  day.dwellersRolesChanges = Object.fromEntries(ROLES.map((r) => [r, 0]));
  for (const c of COUNTERS.slice(8)) day[c] = 0;
  return day;
}

// The game day the user's region is in: its number, its start in server time and its length. A summary day
// is a game day, so the client's new-day ticker reads the day that just ended.
function currentDay(world, userId) {
  const user = world.state.users[userId];
  const region = user && world.region(user.regionId);
  const t = now();
  if (!region || !(region.day.duration > 0)) return { number: Math.floor(t / DAY), from: t - (t % DAY), duration: DAY };
  return { number: region.day.day, from: t - region.day.time, duration: region.day.duration };
}

// Adds a signed amount (income positive, expenses negative) to one counter of today's summary and to
// `total`. Stored days carry their day number under `day`, which replies leave out.
function count(world, userId, counter, amount) {
  const days = (world.state.summaries[userId] ||= []);
  const today = currentDay(world, userId);
  if (!days.length || days[0].day !== today.number) {
    days.unshift({ day: today.number, ...emptyDay(today.from, today.duration) });
    if (days.length > MAX_DAYS) days.length = MAX_DAYS;
  }
  days[0][counter] += amount;
  days[0].total += amount;
}

// The last `days` game days, today first; days without activity are zero.
function summaries(world, user, days) {
  const stored = world.state.summaries[user._id] || [];
  const today = currentDay(world, user._id);
  // A stored today fixes the day's start: the start read from the clock moves by up to a tick between calls.
  const storedToday = stored.find((d) => d.day === today.number);
  const from = storedToday ? storedToday.from : today.from;
  const result = [];
  for (let i = 0; i < days; i++) {
    const found = stored.find((d) => d.day === today.number - i);
    const { day: _number, ...day } = JSON.parse(JSON.stringify(found || emptyDay(from - i * today.duration, today.duration)));
    day.dwellersRoles = { newbies: 0, ...user.dwellers.roles };
    result.push(day);
  }
  return result;
}

module.exports = { addLog, logsOf, count, summaries, currentDay };
