#pragma once
// The label over a street: its owner's company name (with a halo copy in the street colour) and avatar
// picture (with a frame in the street colour), turned to face the camera square, whichever way the view
// is turned, and tilted and grown as the camera looks down. Hidden while a building is being placed.
#include <cstdint>
#include <string>
#include <vector>

#include "core/account/user_info_controller.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

class StreetPoint;
namespace eng {
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace eng

class StreetPlayerName : public eng::Component {
 public:
  // How long a refresh waits for the avatar pictures and the street colours once the start-up is done.
  static constexpr float AvatarWaitSeconds = 10;

  struct Facing {
    eng::Quaternion rotation;
    eng::Vector3 position;
    float scale = 1;
  };
  struct FacingInput {
    eng::Vector3 labelPosition;
    eng::Vector3 cameraForward;
    eng::Vector3 cameraUp;
    float upRotationCoef = 0;
    bool lookUp = true;
    int symbolsCount = 0;
    float lookUpScaleFactor = 2;
    float symbolSizeWorldCoef = 3;
  };
  // Where the text anchor stands and how it turns for this camera.
  static Facing Face(const FacingInput& in);

  // Restarts the refresh of the name, picture and colours.
  void UpdateTextAndIcon();
  static void UpdateAllNames();
  // Hides or shows again every label's texts and pictures (the building store hides them over its ghost).
  static void HideAll(bool hidden);
  // The font's advance of the mesh's shown text × its character size × _strangeSizeCounter.
  float GetWidth(const eng::TextMesh* mesh) const;
  int symbolsCount() const { return _symbolsCount; }
  static const std::vector<StreetPlayerName*>& Registered() { return _streetPlayerNames; }

  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

  // Set by the scene.
  eng::TextMesh* _textMesh = nullptr;
  eng::TextMesh* _textMeshGalo = nullptr;
  eng::SpriteRenderer* _avatarIconSpriteRenderer = nullptr;
  eng::SpriteRenderer* _avatarGaloSpriteRenderer = nullptr;
  float _symbolSizeWorldCoef = 3;
  float _lookUpScaleFactor = 2;
  bool _lookUp = true;
  eng::Transform* _textsAncor = nullptr;
  eng::Transform* _premiumGalo = nullptr;
  float _strangeSizeCounter = 0.1f;

 private:
  eng::Task StartProcess();
  eng::Task Refresh();
  void ShowInfo(const UserInfoController::Response::Data& info);
  StreetPoint* Street() const { return _myStreetPoint.get(); }

  // What the last facing read besides transforms, bit for bit: while it holds and no transform it
  // read or wrote changed since (their stamps), facing again writes the same values.
  struct FacedWith {
    int camera = 0, anchor = 0;  // instance ids
    float settings[3] = {};  // up-rotation coefficient, look-up scale factor, symbol size
    int symbolsCount = 0;
    bool lookUp = false;
    uint64_t stamp = 0;  // Transform::stampNow() after the writes; 0: not faced yet
  };
  bool StillFaced(const FacedWith& now) const;

  int _symbolsCount = 0;
  FacedWith _faced;
  eng::Handle<StreetPoint> _myStreetPoint;
  eng::Handle<eng::Transform> _camera;
  eng::TaskHandle _avatarUpdateCoroutine;

  void ShowAnchor();

  static inline std::vector<StreetPlayerName*> _streetPlayerNames;
  static inline bool _allHidden = false;
};
