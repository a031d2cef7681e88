/*
 * Spawns HUD markers, keeps them over their targets and registers some of them under keys.
 * LateUpdate calls Follow, which projects the target, scales and culls the marker, and lets
 * KeepClear shift it away from panels and earlier markers. To skip needless work, Follow compares
 * its inputs with those of the last placement. The shared counter _placements is one of those
 * inputs, so any change that could move another marker must grow it. FadeUp and FallFly are
 * coroutines that end by destroying the marker.
 */
#include "hud/screen_space_marker.h"

#include <algorithm>
#include <array>

#include "core/util/get_bezie.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/scene3d/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "hud/main_main_hud.h"
#include "hud/marker_clearance.h"

namespace {
eng::Camera* FirstCamera() { return eng::Camera::first(); }
}  // namespace

// ---- Spawning and the keyed registry ----

ScreenSpaceMarker* ScreenSpaceMarker::SpawnMarker(const std::string& markerName, eng::Transform* objectTofollow,
                                                  eng::Vector3 worldOffset) {
  MainMainHUD* hud = MainMainHUD::Instance.get();
  eng::ui::RectTransform* parent = hud ? hud->GetMarkersParent() : nullptr;
  if (!parent) return nullptr;
  const eng::Template* tpl = eng::Resources::Load(kFolder + markerName);
  if (!tpl) {
    eng::Log::Error("There is no screen-space marker " + markerName);
    return nullptr;
  }
  eng::GameObject* object = eng::Instantiate(*tpl, parent);
  auto* marker = object ? object->GetComponent<ScreenSpaceMarker>() : nullptr;
  if (!marker) {
    eng::Log::Error("The template " + markerName + " carries no ScreenSpaceMarker");
    // Without its component the object would stay under the HUD with nothing to move or remove it.
    if (object) eng::Destroy(object);
    return nullptr;
  }
  marker->SetObjectToFollow(objectTofollow);
  marker->_worldOffset = worldOffset;
  // While this is set, Follow destroys the marker once its target is gone. The fade and flight
  // coroutines clear it because they decide the end themselves.
  marker->_destroyIfObjectToFollowNull = true;
  // SpawnKeyedMarker compares this name with the requested template, so renaming the object would
  // break its duplicate check.
  object->SetName(markerName);
  // Placed before its first drawn frame.
  if (objectTofollow) marker->Follow(false);
  return marker;
}

ScreenSpaceMarker* ScreenSpaceMarker::SpawnKeyedMarker(const std::string& key, const std::string& markerName,
                                                       eng::Transform* objectTofollow, Callback buttonAction,
                                                       bool destroyAfterAction) {
  return SpawnKeyedMarker(key, markerName, objectTofollow, {}, std::move(buttonAction), destroyAfterAction);
}

ScreenSpaceMarker* ScreenSpaceMarker::SpawnKeyedMarker(const std::string& key, const std::string& markerName,
                                                       eng::Transform* objectTofollow, eng::Vector3 worldOffset,
                                                       Callback buttonAction, bool destroyAfterAction) {
  if (ScreenSpaceMarker* live = GetKeyedMarker(key)) {
    // The null result here means the existing marker stays, so a caller cannot tell it from a
    // failed spawn; GetKeyedMarker can.
    if (live->gameObject()->name() == markerName) return nullptr;
    eng::Destroy(live->gameObject());
  }
  ScreenSpaceMarker* marker = SpawnMarker(markerName, objectTofollow, worldOffset);
  if (!marker) return nullptr;
  // The closure holds a handle, not a raw pointer, because buttonAction runs first and may itself
  // destroy the marker. TryToDestroy then receives null and does nothing.
  eng::Handle<ScreenSpaceMarker> self(marker);
  Callback after = destroyAfterAction ? Callback([self] { ScreenSpaceMarkerExtentions::TryToDestroy(self.get(), 0); })
                                      : Callback([] {});
  marker->AddAction({std::move(buttonAction), std::move(after)});
  // OnDestroy needs the key to remove the registry entry, so it is set along with the
  // registration.
  marker->_key = key;
  _keyedScreenSpaceMarkers.insert_or_assign(key, self);
  ++_keyedStamp;
  return marker;
}

void ScreenSpaceMarker::KillMarker(const std::string& key) {
  if (ScreenSpaceMarker* live = GetKeyedMarker(key)) eng::Destroy(live->gameObject());
  // The entry is erased here without waiting for OnDestroy, so the key is free at once. The stamp
  // grows only if there was an entry.
  if (_keyedScreenSpaceMarkers.erase(key)) ++_keyedStamp;
}

ScreenSpaceMarker* ScreenSpaceMarker::GetKeyedMarker(const std::string& key) {
  auto it = _keyedScreenSpaceMarkers.find(key);
  // An entry whose marker is already gone answers null, just like an unknown key.
  return it == _keyedScreenSpaceMarkers.end() ? nullptr : it->second.get();
}

void ScreenSpaceMarker::InitCull(eng::ui::Canvas* canvas, eng::ui::RectTransform* rectTransform) {
  if (!canvas || !rectTransform) return;
  // The rectangle's size is scaled to screen pixels and widened on both sides. With scale 2 and
  // width 1000, the 4 percent margin gives bounds from -80 to 2080.
  const float s = canvas->scaleFactor();
  const eng::Rect rect = rectTransform->rect();
  const float margin = offsetPercent / 100;
  _screenWidthMax = s * rect.width * (1 + margin);
  _screenHeightMax = s * rect.height * (1 + margin);
  _screenWidthMin = s * rect.width * -margin;
  _screenHeightMin = s * rect.height * -margin;
  // Kept placements were culled against the old bounds, so they have to be worked out again.
  ++_placements;
}

void ScreenSpaceMarker::ResetForTests() {
  _screenWidthMin = _screenWidthMax = _screenHeightMin = _screenHeightMax = -1;
  _keyedScreenSpaceMarkers.clear();
  ++_keyedStamp;
  ++_placements;
}

// ---- Parts of the template ----

void ScreenSpaceMarker::AddAction(const std::vector<Callback>& actions) {
  // An empty list leaves the present listeners alone, while a list holding only empty callbacks
  // removes them.
  if (actions.empty() || !_button) return;
  _button->onClick.RemoveAllListeners();
  for (const Callback& action : actions)
    if (action) _button->onClick.AddListener(action);
}

void ScreenSpaceMarker::SimulateClick() {
  if (_button) _button->onClick.Invoke();
}

void ScreenSpaceMarker::SetText(const std::string& text) {
  if (_text) _text->SetText(text);
}

void ScreenSpaceMarker::SetSprite(const std::string& sprite) {
  if (_image) _image->SetSprite(sprite);
}

void ScreenSpaceMarker::SetObjectToFollow(eng::Transform* target) {
  _objToFollowValue = target;
  // A target on the canvas already has interface coordinates and is followed directly; any other
  // target is projected through the camera.
  _isObjectToFollowOnCanvas = dynamic_cast<eng::ui::RectTransform*>(target) != nullptr;
  // The canvas flag is not part of Inputs, so the kept placement is dropped explicitly.
  _inputsKept = false;
}

void ScreenSpaceMarker::InicilizeImages() {
  // SetCull toggles only the images in this list, so images added under the marker later need
  // another call.
  _cullImages.clear();
  for (eng::ui::Image* image : gameObject()->GetComponentsInChildren<eng::ui::Image>(true)) _cullImages.emplace_back(image);
}

// ---- Following, scale and cull ----

eng::Vector3 ScreenSpaceMarker::WorldToScreenPosition(eng::Vector3 worldPos) {
  eng::Camera* camera = FirstCamera();
  // With no camera the point comes back unprojected.
  return camera ? camera->WorldToScreenPoint(worldPos) : worldPos;
}

bool ScreenSpaceMarker::NeedCull(eng::Vector3 position) {
  // Until InitCull has run, all four bounds are -1, so any point other than exactly (-1, -1)
  // counts as off screen.
  return position.x < _screenWidthMin || position.x > _screenWidthMax || position.y < _screenHeightMin ||
         position.y > _screenHeightMax;
}

void ScreenSpaceMarker::SetCull(bool cull) {
  // Images are touched only when the state changes, so an image switched elsewhere is not
  // corrected on each frame.
  if (cull == _cullCondition) return;
  _cullCondition = cull;
  for (const auto& image : _cullImages)
    if (image) image->SetEnabled(!cull);
}

void ScreenSpaceMarker::LateUpdate() { Follow(true); }

// The target must not be null; the camera may be. World stamps stand in for comparing whole
// transforms, including changes made by other code to this marker's own transform.
ScreenSpaceMarker::Inputs ScreenSpaceMarker::InputsNow(const eng::Transform* target, const eng::Camera* camera) const {
  Inputs in;
  in.target = target;
  in.targetStamp = target->worldStamp();
  in.offset = _worldOffset;
  in.camera = camera;
  if (camera) {
    in.cameraStamp = camera->transform()->worldStamp();
    in.fieldOfView = camera->fieldOfView();
    in.pixelWidth = camera->pixelWidth();
    in.pixelHeight = camera->pixelHeight();
  }
  if (const auto* rect = eng::ui::AsRect(transform())) in.rect = rect->rect();
  in.ownStamp = transform()->worldStamp();
  in.placements = _placements;
  return in;
}

void ScreenSpaceMarker::Follow(bool framePass) {
  eng::Transform* target = _objToFollowValue.get();
  if (!target) {
    // Releases the marker's place first, so markers that had moved aside for it work out their
    // places again.
    NotePlaced(false);
    if (_destroyIfObjectToFollowNull) eng::Destroy(gameObject());
    return;
  }
  eng::Camera* camera = FirstCamera();
  // Must come before InputsNow: a changed survey grows _placements, which InputsNow reads. In the
  // other order this marker could keep a place based on old panels.
  const Surroundings* around = framePass ? &FrameSurroundings() : nullptr;
  Inputs inputs = InputsNow(target, camera);
  if (framePass && _inputsKept && inputs == _inputs) {
    // Even a skipped marker renews its frame number, because KeepClear ignores boxes from other
    // frames. Without this, later markers could move on top of it.
    if (_placed) _placedFrame = eng::Time::frameCount();
    return;
  }
  const eng::Vector3 world = target->position() + _worldOffset;
  eng::Vector3 position = world;
  bool behind = false;
  const bool overWorld = camera && !_isObjectToFollowOnCanvas;
  if (overWorld) {
    position = camera->WorldToScreenPoint(world);
    // A point behind the camera would land mirrored on the screen.
    behind = position.z < 0;
    // Depth is dropped only after its sign has been read for the behind test.
    position.z = 0;
  }
  eng::Vector3 scale = transform()->localScale();
  if (overWorld) {
    // Scale falls with the square of the distance to the target, offset not included. At 350 units
    // or nearer it is 1, at 500 it is 122500 / 250000 = 0.49, and at 700 the 0.25 is raised to
    // 0.45.
    const float d2 = (camera->transform()->position() - target->position()).sqrMagnitude();
    scale = eng::Vector3::one() * (d2 > 0 ? eng::Mathf::Clamp(_descaleDistance * _descaleDistance / d2, _minimalScale, 1.0f) : 1.0f);
  }
  const bool cull = behind || NeedCull(position);
  bool placed = false;
  // Culled markers and those following canvas objects skip avoidance, so they reserve no room
  // among the placed ones.
  if (overWorld && !cull) {
    Surroundings fresh;
    if (!around) {
      // A marker placed at spawn takes its own survey and leaves the per-frame cache and its
      // change check alone.
      Survey(fresh);
      around = &fresh;
    }
    position = KeepClear(position, scale, *around, placed);
  }
  // Written once, where it ends up: a marker that stays put changes nothing the interface's layout reads.
  transform()->SetPosition(position);
  // Markers on canvas objects keep the scale they already have.
  if (overWorld) transform()->SetLocalScale(scale);
  SetCull(cull);
  NotePlaced(placed);
  // Read again after the writes above, which may change this transform's stamp. Keeping the
  // earlier value would make the next comparison fail although nothing else moved. The placement
  // counter is read again for the same reason.
  inputs.ownStamp = transform()->worldStamp();
  inputs.placements = _placements;
  _inputs = inputs;
  // A placement made at spawn is not reused; the first frame pass makes its own with the shared
  // surroundings.
  _inputsKept = framePass;
}

void ScreenSpaceMarker::NotePlaced(bool placed) {
  if (placed != _placed) ++_placements;
  _placed = placed;
}

const ScreenSpaceMarker::Surroundings& ScreenSpaceMarker::FrameSurroundings() {
  // Two buffers are swapped instead of copied, so the panel list's storage can be reused.
  static Surroundings current, next;
  static int64_t frame = -1;
  // The HUD it was made for: frame counts start again with a new scene.
  static eng::Handle<MainMainHUD> madeFor;
  MainMainHUD* hud = MainMainHUD::Instance.get();
  // Without a HUD the cache is not used, and each call surveys again.
  if (frame == eng::Time::frameCount() && madeFor.get() == hud && hud) return current;
  frame = eng::Time::frameCount();
  madeFor = hud;
  Survey(next);
  // The counter grows only when the survey differs; otherwise every marker would be placed again
  // in every frame.
  if (!(next == current)) {
    std::swap(current, next);
    ++_placements;
  }
  return current;
}

void ScreenSpaceMarker::Survey(Surroundings& out) {
  MainMainHUD* hud = MainMainHUD::Instance.get();
  out.parent = hud ? hud->GetMarkersParent() : nullptr;
  // The buffer still holds an older survey, so it is emptied before the early return for a missing
  // parent.
  out.panels.clear();
  out.screen = {};
  if (!out.parent) return;
  hud->GetMarkerBlockerBoxes(out.panels);
  out.screen = MarkerClearance::ScreenBox(*out.parent);
}

namespace {
// The world corners of the rectangle once it stands at this local position and scale (as worldCorners()
// gives them after the writes).
std::array<eng::Vector3, 4> CornersAt(const eng::ui::RectTransform& rt, eng::Vector3 local, eng::Vector3 scale) {
  // Working the corners out avoids moving the transform just to measure it. With no rotation,
  // local x 200, scale 0.5 and xMin -50 give 200 - 25 = 175 in the parent's space.
  const eng::Rect r = rt.rect();
  const eng::Transform* parent = rt.parent();
  auto at = [&](eng::Vector3 corner) {
    const eng::Vector3 p = local + rt.localRotation() * eng::Vector3::Scale(scale, corner);
    return parent ? parent->TransformPoint(p) : p;
  };
  return {at({r.xMin(), r.yMin()}), at({r.xMin(), r.yMax()}), at({r.xMax(), r.yMax()}), at({r.xMax(), r.yMin()})};
}
}  // namespace

eng::Vector3 ScreenSpaceMarker::KeepClear(eng::Vector3 position, eng::Vector3 scale, const Surroundings& around,
                                          bool& placed) {
  auto* rect = eng::ui::AsRect(transform());
  // Without a rectangle or a markers parent the position is returned unchanged, and the marker
  // does not count as placed.
  placed = rect && around.parent;
  if (!placed) return position;
  // Reused from frame to frame.
  static std::vector<eng::Rect> before;
  before.clear();
  const int64_t frame = eng::Time::frameCount();
  for (ScreenSpaceMarker* other : _screenSpaceMarkers) {
    // The list is in order of enabling, and the loop stops at this marker. Only earlier markers
    // can push later ones, so two markers do not keep pushing each other away.
    if (other == this) break;
    if (other->_placedFrame == frame) before.push_back(other->_placedBox);
  }
  const eng::Transform* above = rect->parent();
  // CornersAt expects a position in the parent's space, so the wanted position is converted first.
  const eng::Vector3 local = above ? above->InverseTransformPoint(position) : position;
  const eng::Rect box = MarkerClearance::ScreenBox(CornersAt(*rect, local, scale));
  const eng::Vector2 offset = MarkerClearance::Offset(box, around.panels, before, around.screen);
  const eng::Rect at{box.x + offset.x, box.y + offset.y, box.width, box.height};
  // A moved box makes later markers test their places again; an unchanged one lets them keep
  // theirs.
  if (!(at == _placedBox)) ++_placements;
  _placedBox = at;
  _placedFrame = frame;
  return position + eng::Vector3{offset.x, offset.y, 0};
}

// ---- Short lives ----

void ScreenSpaceMarker::FadeUpDie(float speed, float lifeTime) { StartCoroutine(FadeUp(speed, lifeTime)); }

eng::Task ScreenSpaceMarker::FadeUp(float speed, float lifeTime) {
  const float start = eng::Time::time();
  // Losing the target should not cut the fade short; the marker then fades where it last stood.
  _destroyIfObjectToFollowNull = false;
  // Handles are kept because a graphic may be destroyed while the coroutine waits between frames.
  std::vector<eng::Handle<eng::ui::Graphic>> graphics;
  for (auto* image : gameObject()->GetComponentsInChildren<eng::ui::Image>(true)) graphics.emplace_back(image);
  for (auto* text : gameObject()->GetComponentsInChildren<eng::ui::Text>(true)) graphics.emplace_back(text);
  // With a lifeTime of zero or less the body is skipped, so there is no division by zero and the
  // marker is destroyed at once.
  for (float elapsed = 0; elapsed < lifeTime; elapsed = eng::Time::time() - start) {
    for (const auto& graphic : graphics) {
      if (!graphic) continue;
      eng::Color color = graphic->color();
      // Alpha is set outright, whatever the graphic had before: 0.5 seconds into a 2 second life
      // gives 0.75.
      color.a = 1 - elapsed / lifeTime;
      graphic->SetColor(color);
    }
    // The offset is raised instead of the transform, because Follow writes the position itself. As
    // the offset is part of Inputs, each change leads to a new placement.
    _worldOffset += eng::Vector3::up() * speed * eng::Time::deltaTime();
    co_await eng::NextFrame();
  }
  eng::Destroy(gameObject());
}

void ScreenSpaceMarker::FallFlyDie(eng::Vector3 goalScreenPos, float gravityPower, float lifeTime) {
  StartCoroutine(FallFly(goalScreenPos, gravityPower, lifeTime));
}

eng::Task ScreenSpaceMarker::FallFly(eng::Vector3 goalScreenPos, float gravityPower, float lifeTime) {
  // The current position serves as the start when the target has already gone.
  eng::Vector3 start = transform()->position();
  if (eng::Transform* target = _objToFollowValue.get())
    start = _isObjectToFollowOnCanvas ? target->position() + _worldOffset : WorldToScreenPosition(target->position() + _worldOffset);
  start.z = 0;
  // Detaching stops LateUpdate from overwriting the flight. The next line must go with it, or
  // Follow would find no target and destroy the marker.
  SetObjectToFollow(nullptr);
  _destroyIfObjectToFollowNull = false;
  eng::Vector3 middle = (start + goalScreenPos) * 0.5f;
  // Lowering the middle point bends the path downward. A start at y 400 and a goal at 800 give
  // 600, and gravityPower 200 brings that to 400.
  middle.y -= gravityPower;
  const std::vector<eng::Vector3> points{start, middle, goalScreenPos};
  // The fraction stays below 1, so the marker is destroyed just short of the goal; a lifeTime of
  // zero skips the flight.
  for (float t = 0; t < lifeTime; t += eng::Time::deltaTime()) {
    transform()->SetPosition(GetBezie::GetPoint(points, t / lifeTime));
    co_await eng::NextFrame();
  }
  eng::Destroy(gameObject());
}

// ---- Registry ----

void ScreenSpaceMarker::OnEnable() {
  // Guards against a double entry. A marker enabled again goes to the end of the list and so gives
  // way to all the others.
  if (std::find(_screenSpaceMarkers.begin(), _screenSpaceMarkers.end(), this) == _screenSpaceMarkers.end())
    _screenSpaceMarkers.push_back(this);
  ++_placements;
}

void ScreenSpaceMarker::OnDisable() {
  // The list holds raw pointers, so a marker must leave it before its memory goes.
  std::erase(_screenSpaceMarkers, this);
  _placed = false;
  // Forces a new placement once the marker is enabled again.
  _inputsKept = false;
  ++_placements;
}

void ScreenSpaceMarker::OnDestroy() {
  if (_key.empty()) return;
  ++_keyedStamp;
  auto it = _keyedScreenSpaceMarkers.find(_key);
  // When a key is reused, its entry may already hold the replacement, which must survive the old
  // marker's end. Only an empty entry or this marker's own is erased.
  if (it != _keyedScreenSpaceMarkers.end() && (!it->second || it->second.get() == this)) _keyedScreenSpaceMarkers.erase(it);
}

void ScreenSpaceMarkerExtentions::TryToDestroy(ScreenSpaceMarker* marker, float time) {
  if (!marker) return;
  eng::Destroy(marker->gameObject(), time);
}
