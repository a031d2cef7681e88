'use strict';
const fs = require('fs');
const path = require('path');

const FILES = ['settings', 'perks', 'buildTypes', 'cities', 'regions', 'depositTypes', 'products', 'rules', 'cityCells'];

// Reads the data set of a seed folder; every file must be valid JSON.
function loadSeed(dir) {
  const seed = {};
  for (const name of FILES) {
    const file = path.join(dir, name + '.json');
    try {
      seed[name] = JSON.parse(fs.readFileSync(file, 'utf8'));
    } catch (err) {
      throw new Error(`seed file ${file} cannot be read: ${err.message}`);
    }
  }
  return seed;
}

module.exports = { loadSeed, defaultSeedDir: path.join(__dirname, '..', 'data') };
