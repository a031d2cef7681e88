'use strict';
// The admin account's changes to the perk and building-type catalogues.
const { newId } = require('../ids');
const { check } = require('../errors');
const { newPerk, perkChange, buildTypeFields } = require('../catalogRecords');

const adminOnly = { auth: false };

function createPerk({ world, body }) {
  world.admin.require(body.token);
  const perk = { ...newPerk(world, body), _id: newId() };
  world.saveCatalogRecord('perks', { ...perk, disabled: false });
  return perk;
}

function editPerk({ world, body, params }) {
  world.admin.require(body.token);
  const perk = world.perk(params.id);
  check(perk, 'Unknown perk ' + params.id);
  world.saveCatalogRecord('perks', { ...perk, ...perkChange(world, perk, body) });
}

function createBuildType({ world, body }) {
  world.admin.require(body.token);
  const fields = buildTypeFields(world, { ...body, minUserLevel: 0, properties: null, disabled: false }, newId);
  const type = { ...fields, properties: {}, _id: newId() };
  world.saveCatalogRecord('buildTypes', type);
  return { _id: type._id };
}

function editBuildType({ world, body, params }) {
  world.admin.require(body.token);
  const type = world.buildType(params.id);
  check(type, 'Unknown build type ' + params.id);
  const fields = buildTypeFields(world, body, newId);
  if (fields.properties === null) fields.properties = type.properties || {};
  world.saveCatalogRecord('buildTypes', { ...type, ...fields });
}

module.exports = [
  ['/perk/create', createPerk, adminOnly],
  ['/perk/:id/edit', editPerk, adminOnly],
  ['/buildType/create', createBuildType, adminOnly],
  ['/buildType/:id/edit', editBuildType, adminOnly],
];
