/*
 * Labels a street with its owner's name, picture and colour, and keeps the label turned to the
 * camera. UpdateTextAndIcon restarts the Refresh coroutine, which waits for the services it needs
 * and asks for the owner's info; ShowInfo writes the answer. LateUpdate works apart from that: it
 * gathers the inputs, lets Face compute the pose without touching the scene, and skips the work
 * while StillFaced finds nothing changed. The two meet in _symbolsCount, which ShowInfo sets and
 * Face uses to place the text.
 */
#include "world/street_player_name.h"

#include <algorithm>
#include <cstring>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/sprite_renderer.h"
#include "engine/scene3d/text_mesh.h"
#include "engine/text/rich_text_escape.h"
#include "world/avatar_controller.h"
#include "world/cam_mover.h"
#include "world/owner_colors.h"
#include "world/street_point.h"
#include "world/team_color_controller.h"

namespace {
// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a letter of two bytes
// counts once: three letters, one of them accented, take four bytes and give 3.
int CodePoints(const std::string& utf8) {
  return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
}  // namespace

StreetPlayerName::Facing StreetPlayerName::Face(const FacingInput& in) {
  const float c = in.upRotationCoef;
  // Back along the view, level: the text stands square to the screen. Looking straight down, the view's up
  // gives the way.
  auto level = [](eng::Vector3 v) { return eng::Vector3{v.x, 0, v.z}; };
  eng::Vector3 direction = level(in.cameraForward) * -1.0f;
  if (direction.sqrMagnitude() < 1e-6f) direction = level(in.cameraUp) * -1.0f;
  // With both level vectors zero there is no direction to normalise, so a fixed one keeps
  // LookRotation from getting a zero vector.
  direction = direction.sqrMagnitude() > 0 ? direction.normalized() : eng::Vector3::back();
  Facing out;
  // With lookUp the tilt follows the coefficient: 0.5 gives -45 degrees, 1 gives -90.
  out.rotation = eng::Quaternion::LookRotation(direction) *
                 eng::Quaternion::AngleAxis(in.lookUp ? c * -90 : 0, eng::Vector3::right());
  out.scale = c * in.lookUpScaleFactor + 1;
  // Only the offset below uses the clamped value; tilt and scale follow the coefficient as it is.
  const float k = eng::Mathf::Clamp01(c);
  // Shifts the text along its own right by half its estimated width: 8 symbols at scale 1.5 and
  // symbol size 2 give 12 units. The last term swings from 10 units along the text's up axis at k
  // = 0 to 10 along its forward axis at k = 1; at 0.5 it is 5 along each.
  out.position = in.labelPosition +
                 out.rotation * eng::Vector3::right() *
                     (static_cast<float>(in.symbolsCount) * out.scale * in.symbolSizeWorldCoef * 0.5f) +
                 out.rotation * eng::Vector3{0, 10 - 10 * k, 10 * k};
  return out;
}

void StreetPlayerName::OnEnable() {
  _streetPlayerNames.push_back(this);
  // Both subscriptions are keyed by this, which is how OnDisable finds them again.
  LoginController::OnNameChanged.Add(this, [this] { UpdateTextAndIcon(); });
  AvatarController::OnAvatarChanged.Add(this, [this] { UpdateTextAndIcon(); });
}

void StreetPlayerName::OnDisable() {
  std::erase(_streetPlayerNames, this);
  LoginController::OnNameChanged.Remove(this);
  AvatarController::OnAvatarChanged.Remove(this);
}

void StreetPlayerName::Start() { StartCoroutine(StartProcess()); }

eng::Task StreetPlayerName::StartProcess() {
  auto cameras = eng::Camera::allCameras();
  if (!cameras.empty()) _camera = eng::Handle<eng::Transform>(cameras.front()->transform());
  _myStreetPoint = eng::Handle<StreetPoint>(gameObject()->GetComponentInParent<StreetPoint>());
  while (!NetworkController::IsAlreadyInit()) co_await eng::NextFrame();
  UpdateTextAndIcon();
}

void StreetPlayerName::UpdateTextAndIcon() {
  // A refresh that is still waiting is dropped, so two never run side by side for one label.
  StopCoroutine(_avatarUpdateCoroutine);
  _avatarUpdateCoroutine = StartCoroutine(Refresh());
}

void StreetPlayerName::UpdateAllNames() {
  // Walks a copy, so a label that joins or leaves the list during an update does not invalidate
  // the loop.
  const std::vector<StreetPlayerName*> labels = _streetPlayerNames;
  for (StreetPlayerName* label : labels) label->UpdateTextAndIcon();
}

void StreetPlayerName::HideAll(bool hidden) {
  // Set before the loop because ShowAnchor reads it; later refreshes go through ShowAnchor too and
  // keep to it.
  _allHidden = hidden;
  for (StreetPlayerName* label : _streetPlayerNames) label->ShowAnchor();
}

void StreetPlayerName::ShowAnchor() {
  // A street slot without an owner has nobody to name.
  StreetPoint* street = Street();
  if (_textsAncor && street) _textsAncor->gameObject()->SetActive(!_allHidden && !street->GetOwnerId().empty());
}

eng::Task StreetPlayerName::Refresh() {
  while (!NetworkController::IsAlreadyInit()) co_await eng::NextFrame();
  // Both waits below share this count. If the avatars use up AvatarWaitSeconds, the wait for the
  // colours ends at once.
  float waited = 0;
  for (; !AvatarController::Instance; waited += eng::Time::deltaTime()) {
    if (waited > AvatarWaitSeconds) {
      eng::Log::Warning("StreetPlayerName: there are no avatar pictures; the label shows the name only");
      break;
    }
    co_await eng::NextFrame();
  }
  // The streets get their colours a few frames after the start-up.
  for (; TeamColorController::Instance && !TeamColorController::IsAllInitilized() && waited <= AvatarWaitSeconds;
       waited += eng::Time::deltaTime())
    co_await eng::NextFrame();
  StreetPoint* street = Street();
  if (!street) co_return;
  ShowAnchor();
  if (street->GetOwnerId().empty()) co_return;

  // The answer may come after the label is gone; the handle then tests false and the answer is
  // dropped.
  eng::Handle<StreetPlayerName> self(this);
  UserInfoController::GetUserInfo(
      street->GetOwnerId(), [self](const UserInfoController::Response& info) { if (self) self->ShowInfo(info.data); },
      [] {});
  const eng::Color color = OwnerColors::Current().OfStreet(street->GetId());
  if (_avatarGaloSpriteRenderer) _avatarGaloSpriteRenderer->SetColor(color);
  if (_premiumGalo) {
    eng::Vector3 scale = _premiumGalo->localScale();
    scale.z = GetWidth(_textMesh);
    _premiumGalo->SetLocalScale(scale);
  }
}

void StreetPlayerName::ShowInfo(const UserInfoController::Response::Data& info) {
  StreetPoint* street = Street();
  // An empty name leaves the earlier text and symbol count in place.
  if (!info.name.empty()) {
    // Names are the players' own: shown as typed, never as markup.
    const std::string shown = eng::EscapeRichText(info.name);
    if (_textMesh) _textMesh->SetText(shown);
    if (_textMeshGalo) _textMeshGalo->SetText(shown);
    // Counted on the name as typed, since the escaped text can hold characters that are not drawn.
    _symbolsCount = CodePoints(info.name);
  }
  if (_textMeshGalo && street) _textMeshGalo->SetColor(OwnerColors::Current().OfStreet(street->GetId()));
  if (_avatarIconSpriteRenderer && AvatarController::Instance)
    _avatarIconSpriteRenderer->SetSprite(AvatarController::Instance->GetSprite(info.logo));
}

float StreetPlayerName::GetWidth(const eng::TextMesh* mesh) const {
  if (!mesh || !mesh->font()) return 0;
  // Unescaped before measuring, so that the escapes add no width.
  return mesh->font()->TextAdvance(eng::UnescapeRichText(mesh->text())) * mesh->characterSize() * _strangeSizeCounter;
}

// A stamp of 0 means the label was never faced. The settings are compared as bits, so even a NaN
// equals itself and does not force new work each frame. The camera and the anchor are used
// unchecked here, so the caller has to make sure of both first.
bool StreetPlayerName::StillFaced(const FacedWith& now) const {
  const FacedWith& last = _faced;
  return last.stamp != 0 && last.camera == now.camera && last.anchor == now.anchor &&
         std::memcmp(last.settings, now.settings, sizeof last.settings) == 0 &&
         last.symbolsCount == now.symbolsCount && last.lookUp == now.lookUp &&
         _camera->worldStamp() <= last.stamp && transform()->worldStamp() <= last.stamp &&
         _textsAncor->worldStamp() <= last.stamp;
}

void StreetPlayerName::LateUpdate() {
  // Behind the loading screen nobody reads the names; the first frame after it faces them.
  if (!_textsAncor || eng::MainThread::wakesOnWork()) return;
  if (!_camera) {
    auto cameras = eng::Camera::allCameras();
    if (cameras.empty()) return;
    _camera = eng::Handle<eng::Transform>(cameras.front()->transform());
  }
  FacedWith now;
  now.camera = _camera->GetInstanceID();
  now.anchor = _textsAncor->GetInstanceID();
  now.settings[0] = CamMover::UpRotationCoef;
  now.settings[1] = _lookUpScaleFactor;
  now.settings[2] = _symbolSizeWorldCoef;
  now.symbolsCount = _symbolsCount;
  now.lookUp = _lookUp;
  if (StillFaced(now)) return;
  _textsAncor->SetLocalPosition(eng::Vector3::zero());
  FacingInput in;
  in.labelPosition = transform()->position();
  in.cameraForward = _camera->forward();
  in.cameraUp = _camera->up();
  in.upRotationCoef = CamMover::UpRotationCoef;
  in.lookUp = _lookUp;
  in.symbolsCount = _symbolsCount;
  in.lookUpScaleFactor = _lookUpScaleFactor;
  in.symbolSizeWorldCoef = _symbolSizeWorldCoef;
  const Facing facing = Face(in);
  _textsAncor->SetRotation(facing.rotation);
  _textsAncor->SetPosition(facing.position);
  _textsAncor->SetLocalScale({facing.scale, facing.scale, facing.scale});
  // Taken after the anchor is placed. An earlier stamp would be older than the label's own writes,
  // and StillFaced would fail on every frame.
  now.stamp = eng::Transform::stampNow();
  _faced = now;
}
