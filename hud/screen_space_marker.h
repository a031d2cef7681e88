#pragma once
// An interface element of the main HUD that stays over a world object: a badge over a building, a rising
// number, a coin flying to the money counter. Markers are made from the templates under
// "ScreenSpaceMarkers/" below the HUD's markers parent, follow their object after all other per-frame work,
// shrink with distance, hide their images off screen and may carry a tap action. A marker over the world
// keeps clear of the HUD's panels and of the markers placed before it in the frame (MarkerClearance), and
// is placed again only when something its place is made from changed (its object, the camera, the panels,
// the markers before it). The keyed registry holds at most one live marker per key.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/ui/window_action.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace eng {
class Camera;
class Transform;
}
namespace eng::ui {
class Button;
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace eng::ui

class ScreenSpaceMarker : public eng::Component {
 public:
  static constexpr const char* kFolder = "ScreenSpaceMarkers/";
  static constexpr float _descaleDistance = 350;
  static constexpr float _minimalScale = 0.45f;
  static constexpr float offsetPercent = 4;

  // Unkeyed marker of that template following objectTofollow; none while no main HUD with a markers parent
  // is shown or the template is missing.
  static ScreenSpaceMarker* SpawnMarker(const std::string& markerName, eng::Transform* objectTofollow,
                                        eng::Vector3 worldOffset = {});
  // The marker under key: none when the key already holds a live marker of this template (it keeps its
  // action); otherwise the old one is destroyed and the new one bound to buttonAction, destroying itself
  // after the action when destroyAfterAction.
  static ScreenSpaceMarker* SpawnKeyedMarker(const std::string& key, const std::string& markerName,
                                             eng::Transform* objectTofollow, Callback buttonAction,
                                             bool destroyAfterAction);
  static ScreenSpaceMarker* SpawnKeyedMarker(const std::string& key, const std::string& markerName,
                                             eng::Transform* objectTofollow, eng::Vector3 worldOffset,
                                             Callback buttonAction, bool destroyAfterAction);
  static void KillMarker(const std::string& key);
  // The live marker under key, or none.
  static ScreenSpaceMarker* GetKeyedMarker(const std::string& key);
  // Grows whenever the keyed registry may answer differently: a keyed marker registered, killed or gone.
  static uint64_t KeyedStamp() { return _keyedStamp; }
  // Cull bounds: the rectangle of the HUD canvas with a margin of offsetPercent beyond every edge.
  static void InitCull(eng::ui::Canvas* canvas, eng::ui::RectTransform* rectTransform);
  static const std::vector<ScreenSpaceMarker*>& EnabledMarkers() { return _screenSpaceMarkers; }
  // Forgets the cull bounds and the keyed registry (tests).
  static void ResetForTests();

  // Replaces the button's listeners by the given actions, in order (empty ones skipped).
  void AddAction(const std::vector<Callback>& actions);
  void SimulateClick();
  void SetText(const std::string& text);
  void SetSprite(const std::string& sprite);
  // Flies on a falling curve to goalScreenPos over lifeTime seconds, then is destroyed.
  void FallFlyDie(eng::Vector3 goalScreenPos, float gravityPower, float lifeTime);
  // Rises by speed world units a second and fades out over lifeTime seconds, then is destroyed.
  void FadeUpDie(float speed, float lifeTime);
  static eng::Vector3 WorldToScreenPosition(eng::Vector3 worldPos);
  static bool NeedCull(eng::Vector3 position);
  void SetCull(bool cull);
  bool IsCulled() const { return _cullCondition; }
  // Fills _cullImages with every image under the marker.
  void InicilizeImages();

  eng::Transform* GetObjectToFollow() const { return _objToFollowValue.get(); }
  void SetObjectToFollow(eng::Transform* target);
  const std::string& GetKey() const { return _key; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;

  // Set by the template.
  eng::Handle<eng::ui::Image> _image;
  eng::Handle<eng::ui::Button> _button;
  eng::Handle<eng::ui::Text> _text;
  std::vector<eng::Handle<eng::ui::Image>> _cullImages;
  eng::Vector3 _worldOffset;
  bool _destroyIfObjectToFollowNull = true;

 private:
  // What a marker over the world keeps clear of: the HUD's panels and its markers parent's screen box.
  struct Surroundings {
    eng::ui::RectTransform* parent = nullptr;
    std::vector<eng::Rect> panels;
    eng::Rect screen;
    bool operator==(const Surroundings&) const = default;
  };
  // What the last placement was made from; the same inputs give the same place, scale and cull.
  struct Inputs {
    const eng::Transform* target = nullptr;
    uint64_t targetStamp = 0;
    eng::Vector3 offset;
    const eng::Camera* camera = nullptr;
    uint64_t cameraStamp = 0;
    float fieldOfView = 0;
    int pixelWidth = 0, pixelHeight = 0;
    eng::Rect rect;          // this marker's rectangle
    uint64_t ownStamp = 0;   // this transform's world stamp after the placement
    uint64_t placements = 0;  // _placements then
    bool operator==(const Inputs&) const = default;
  };

  // framePass: the per-frame follow, which keeps the last placement while its inputs stay the same; a
  // marker just spawned is placed afresh.
  void Follow(bool framePass);
  Inputs InputsNow(const eng::Transform* target, const eng::Camera* camera) const;
  // The surroundings of this frame's follow pass, surveyed once a frame (a change makes every marker place
  // itself again); Survey takes them now.
  static const Surroundings& FrameSurroundings();
  static void Survey(Surroundings& out);
  // Where the marker shown at position with scale goes to stand out of the HUD's panels and the markers
  // placed before it; placed: it stands among the markers placed this frame (it is a rectangle under a HUD).
  eng::Vector3 KeepClear(eng::Vector3 position, eng::Vector3 scale, const Surroundings& around, bool& placed);
  // Notes whether the marker stands placed this frame; a change makes every marker place itself again.
  void NotePlaced(bool placed);
  eng::Task FadeUp(float speed, float lifeTime);
  eng::Task FallFly(eng::Vector3 goalScreenPos, float gravityPower, float lifeTime);

  static inline std::vector<ScreenSpaceMarker*> _screenSpaceMarkers;
  static inline std::unordered_map<std::string, eng::Handle<ScreenSpaceMarker>> _keyedScreenSpaceMarkers;
  static inline float _screenWidthMin = -1, _screenWidthMax = -1, _screenHeightMin = -1, _screenHeightMax = -1;
  static inline uint64_t _keyedStamp = 0;
  // Grows with every change that may move a marker placed after another: a marker's placed box, markers
  // enabled or disabled, the cull bounds, the surroundings.
  static inline uint64_t _placements = 0;

  eng::Handle<eng::Transform> _objToFollowValue;
  bool _isObjectToFollowOnCanvas = false;
  bool _cullCondition = false;
  std::string _key;
  // The frame and screen rectangle of the last KeepClear; whether the last follow placed the marker.
  int64_t _placedFrame = -1;
  eng::Rect _placedBox;
  bool _placed = false;
  Inputs _inputs;
  bool _inputsKept = false;
};

// Destroys the marker's object now (time 0) or after time seconds; nothing for none.
class ScreenSpaceMarkerExtentions {
 public:
  static void TryToDestroy(ScreenSpaceMarker* marker, float time);
};
