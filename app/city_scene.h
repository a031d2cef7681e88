#pragma once
// The client's one scene, built in steps: every object the game starts with. The tests build their scenes
// from the same steps, choosing which run.
#include <optional>

#include "engine/math/vector.h"

namespace eng {
class Camera;
}

// The setting that puts the scripted main tutorial in place of the tutorial machine's onboarding (off by
// default).
inline constexpr const char* kScriptedTutorialSetting = "tutorial.scripted";

// "Main Camera" (tagged "MainCamera"): where it stands and its lens; what is not given keeps the camera's own.
struct MainCameraSetup {
  std::optional<eng::Vector3> position;
  std::optional<eng::Vector3> lookAt;
  std::optional<float> fieldOfView;
  std::optional<float> farClipPlane;
  std::optional<float> nearClipPlane;
  // The picture's size without a window (the window's screen fit sets it otherwise).
  struct PixelSize {
    int width = 0, height = 0;
  };
  std::optional<PixelSize> pixelSize;
  bool renderData = false;  // CameraRenderData: shadows, post-processing, anti-aliasing
};

// "Network" holds the request queue and the network controller, and of these the ones asked for.
struct NetworkParts {
  bool startUp = false;      // the controller's start-up runs the start-up sequence
  bool realtime = false;     // WebSocketController
  bool focusResync = false;  // RefreshController on the realtime channel
  bool miniInfo = false;     // WebController
  bool awards = false;       // AwardsController
};

// The components of "Services".
struct ServiceParts {
  bool fpsMetrics = false;
  bool deepLinks = false;
  bool push = false;
  bool localNotifications = false;
  bool rewarded = false;
  bool banner = false;
};

// Which steps build the scene, in this order; none by default.
struct CitySceneParts {
  std::optional<MainCameraSetup> camera;
  bool light = false;  // "Directional Light" ("MainLight"), ambient light and fog
  std::optional<NetworkParts> network;
  std::optional<ServiceParts> services;
  bool worldStill = false;  // "WorldStill": the blurred still of the city behind full-screen windows; needs the camera
  bool tutorials = false;  // "Tutorials": the tutorial runner and the quest keeper
  bool city = false;       // the authored city
  bool dayClock = false;
  bool cityView = false;        // the camera rig, the map input and photo mode; needs the camera
  bool interfaceLinks = false;  // what the city and the HUD reach of each other, of the screens and the game
  bool graphics = false;        // "Graphics": the graphics settings and the city's colour grade
  bool sound = false;
  bool effects = false;  // the effect templates, and the HUD's effect and avatar slots set to the world's
  bool ownerLabels = false;
  bool backKey = false;  // "BackKey": Escape closes the top window, as the phone's back button
  bool pedestrians = false;  // "Pedestrians": the pedestrians and the navigation-mesh builder; needs the city
  bool traffic = false;  // "Traffic": the cars that drive the city's curves; needs the city
  // With the start-up: the steps after the world still are left for later (eng::Engine::BuildLater), and the
  // start-up has them built while its sign-in is on its way.
  bool worldDuringSignIn = false;

  // The client's scene: every step.
  static CitySceneParts Client();
};

// Builds the steps of parts, the client's scene by default; returns the main camera, if any.
eng::Camera* BuildCityScene(const CitySceneParts& parts = CitySceneParts::Client());
