#pragma once
// The player's graphics settings: the engine quality tier, shadows, post-processing and the pedestrian
// switch, each kept in the preferences; a tier also sets the camera's anti-aliasing from its preset. The stored values are applied when the component starts; a change
// through the static setters applies at once while a component is enabled. Instance is set while enabled.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/scene3d/camera_render_data.h"

class GraphController : public eng::Component {
 public:
  using OnBoolChangedEvent = eng::Event<bool>;

  struct GraphicsPreset {
    std::string name = "Potato";
    bool _postProcessing = false;
    eng::AntialiasingMode _antialiasingMode = eng::AntialiasingMode::None;
    bool _renderSpadows = false;
    // Sets the first enabled camera's render data and the main light's shadows from the preset.
    void Apply() const;
  };

  static inline GraphController* Instance = nullptr;
  static inline bool Humans = false;
  static inline OnBoolChangedEvent OnHumanChanged;

  static constexpr const char* _graphicsTierParam = "TierGraphicsSettings";
  static constexpr const char* _shadowsParam = "GraphicsShadow";
  static constexpr const char* _postProcessingParam = "PostProcessingShadow";
  static constexpr const char* _humansParam = "HumansOnStreets";

  static int GetGraphicsTier();
  static int DefaultGraphicsTier() { return 2; }
  static void SetGraphicsTier(int tier);
  static bool GetShadows();
  static void SetShadows(bool value);
  static bool GetPostProcessing();
  static void SetPostProcessing(bool value);
  // Reads the stored switch into Humans.
  static bool GetHumans();
  // Stores the switch, sets Humans and the navigation builder, raises OnHumanChanged; needs no instance.
  static void SetHumans(bool value);

  void ApplyGraphPreset(int tier);
  void ApplyShadows(bool value);
  void ApplyPostProcessing(bool value);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // Set by the scene.
  std::vector<GraphicsPreset> _graphicsPresets;
};
