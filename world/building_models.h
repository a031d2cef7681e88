#pragma once
// The building models under "Builds/" (one per building type of the catalogue, named after the type without
// blanks) with their placement ghosts under "Prebuilds/", a plain stand-in for types without a model of their
// own, and the construction and demolition scaffolding under "BuildStates/".
#include <string>

#include "world/procedural_models.h"

class BuildingModels {
 public:
  // Registers the models of the known types and the two scaffolding templates, and from then on gives every
  // newly loaded catalogue type without a model the stand-in (logged once per type).
  static void RegisterTemplates();
  // The shape of the model named so; the stand-in's for an unknown name.
  static BuildingShape ShapeOf(const std::string& modelName);
  // Registers the stand-in under "Builds/" + the name of every catalogue type that has no model.
  static void AddMissingFromCatalogue();
};
