/*
 * Lets a test watch or replace single HUD services while the rest behave as their interfaces
 * define. Every override follows one pattern: if its std::function is empty it returns through the
 * base version, otherwise it hands its arguments to the function and the base does not run. A test
 * that wants the default effect as well must therefore cause it itself. The functions are looked
 * up at each call, so they can be set, swapped or cleared while the fake is in use.
 */
#pragma once
// Test implementations of the services the HUD asks for: each call runs its function when a test set one,
// else the interface's own stand-in or default.
#include <functional>
#include <string>

#include "hud/city_coloring.h"
#include "hud/journal_calls.h"
#include "hud/region_statistics.h"
#include "hud/screen_effects.h"
#include "hud/screen_markers.h"

namespace test {

struct FakeJournalCalls : JournalCalls {
  std::function<void(Callback, Callback)> requestJournal;
  std::function<void(std::function<void(const BoardUsers&)>, Callback)> requestLeaderboard;

  // A set function takes over both callbacks, and nothing here calls either one. The test decides
  // whether success or failure runs, and may keep them to answer later, as a slow reply would.
  void RequestJournal(Callback onSuccess, Callback onFailure) override {
    if (!requestJournal) return JournalCalls::RequestJournal(onSuccess, onFailure);
    requestJournal(onSuccess, onFailure);
  }
  void RequestLeaderboard(std::function<void(const BoardUsers&)> onSuccess, Callback onFailure) override {
    if (!requestLeaderboard) return JournalCalls::RequestLeaderboard(onSuccess, onFailure);
    requestLeaderboard(onSuccess, onFailure);
  }
};

// World and canvas effects are faked apart: with only playWorldEffect set, PlayCanvasEffect still
// runs the base version. Only the world effect carries a delay, which is handed over and not
// waited for here.
struct FakeScreenEffects : ScreenEffects {
  std::function<void(const std::string&, eng::Vector3, float)> playWorldEffect;
  std::function<void(const std::string&, eng::Vector3)> playCanvasEffect;

  void PlayWorldEffect(const std::string& effect, eng::Vector3 point, float delay) override {
    if (!playWorldEffect) return ScreenEffects::PlayWorldEffect(effect, point, delay);
    playWorldEffect(effect, point, delay);
  }
  void PlayCanvasEffect(const std::string& effect, eng::Vector3 point) override {
    if (!playCanvasEffect) return ScreenEffects::PlayCanvasEffect(effect, point);
    playCanvasEffect(effect, point);
  }
};

struct FakeScreenMarkers : ScreenMarkers {
  std::function<bool(const std::string&, eng::Transform*, const std::string&, float, float)> spawnFadingMarker;

  bool SpawnFadingMarker(const std::string& marker, eng::Transform* target, const std::string& text, float speed,
                         float life) override {
    // The caller gets the bool of whichever side ran, so a function that returns false is not
    // followed by a try of the base.
    if (!spawnFadingMarker) return ScreenMarkers::SpawnFadingMarker(marker, target, text, speed, life);
    return spawnFadingMarker(marker, target, text, speed, life);
  }
};

// Each method has its own function, and setting one does not silence the others. Where a base
// version calls another of these virtual methods, that call comes back to the override here and so
// to the test's function.
struct FakeCityColoring : CityColoring {
  std::function<void(ColorMask)> changeColorMask;
  std::function<void()> updateAllTeamColors;
  std::function<void(BuildPoint*, eng::MaterialPtr)> setMaterialTemporaly;
  std::function<void(bool)> unsetMaterialTemporalyAll;
  std::function<void(BuildPoint*, BuildPoint*)> emitTemporaryArc;
  std::function<void(int)> changePlayerTeamColor;
  std::function<void()> updateOutlinesAndBuildingsColors;
  std::function<void()> updateOwnerLabels;

  void ChangePlayerTeamColor(int colorId) override {
    if (!changePlayerTeamColor) return CityColoring::ChangePlayerTeamColor(colorId);
    changePlayerTeamColor(colorId);
  }
  void UpdateOutlinesAndBuildingsColors() override {
    if (!updateOutlinesAndBuildingsColors) return CityColoring::UpdateOutlinesAndBuildingsColors();
    updateOutlinesAndBuildingsColors();
  }
  void UpdateOwnerLabels() override {
    if (!updateOwnerLabels) return CityColoring::UpdateOwnerLabels();
    updateOwnerLabels();
  }
  void ChangeColorMask(ColorMask mask) override {
    if (!changeColorMask) return CityColoring::ChangeColorMask(mask);
    changeColorMask(mask);
  }
  void UpdateAllTeamColors() override {
    if (!updateAllTeamColors) return CityColoring::UpdateAllTeamColors();
    updateAllTeamColors();
  }
  // The material is moved in both branches but only one runs, because the first returns. Without
  // that return the function would get a moved-from pointer.
  void SetMaterialTemporaly(BuildPoint* point, eng::MaterialPtr material) override {
    if (!setMaterialTemporaly) return CityColoring::SetMaterialTemporaly(point, std::move(material));
    setMaterialTemporaly(point, std::move(material));
  }
  void UnsetMaterialTemporalyAll(bool updateAfter) override {
    if (!unsetMaterialTemporalyAll) return CityColoring::UnsetMaterialTemporalyAll(updateAfter);
    unsetMaterialTemporalyAll(updateAfter);
  }
  void EmitTemporaryArc(BuildPoint* from, BuildPoint* to) override {
    if (!emitTemporaryArc) return CityColoring::EmitTemporaryArc(from, to);
    emitTemporaryArc(from, to);
  }
};

struct FakeRegionStatistics : RegionStatistics {
  std::function<void(const std::string&, std::function<void(const BuildStatistics&)>, Callback)> requestBuildStatistics;

  void RequestBuildStatistics(const std::string& regionId, std::function<void(const BuildStatistics&)> onSuccess,
                              Callback onFailure) override {
    // The base gets copies of the callbacks, while the test's function below gets them moved, as
    // nothing uses them afterwards.
    if (!requestBuildStatistics) return RegionStatistics::RequestBuildStatistics(regionId, onSuccess, onFailure);
    requestBuildStatistics(regionId, std::move(onSuccess), std::move(onFailure));
  }
};

}  // namespace test
