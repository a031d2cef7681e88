#pragma once
// The count-up of money texts: every money change queues its text element, and the queue animates one
// element at a time from the amount its text shows to the current money, in the grow or reduce colour and
// scale, with a sound.
#include <deque>
#include <optional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace eng {
class AudioSource;
}
namespace eng::ui {
class Text;
}

class MoneyEffect : public eng::Component {
 public:
  struct EffectParams {
    eng::Handle<eng::ui::Text> _textMeshProUnit;
  };
  static constexpr const char* DefaultAddText = "<sprite=4> ";
  static inline eng::Handle<MoneyEffect> Instance;

  const std::string& GetAddText() const { return _textAdd; }
  void AddEffect(EffectParams effectParams);
  size_t QueuedCount() const { return _effectQueue.size(); }

  // The amount a money text shows once the prefix is taken out; none when it reads as no number.
  static std::optional<double> ReadMoney(const std::string& text, const std::string& prefix);
  // The amount shown t (0..1) of the way from old to money, to the nearest integer (halves to even).
  static int64_t CountAt(double old, int64_t money, float t);

  void OnEnable() override;
  void OnDisable() override;

  // Set by the scene.
  eng::AudioSource* _audioSource = nullptr;
  eng::Color _growColor{0, 1, 0, 1};
  eng::Color _reduceColor{1, 0, 0, 1};
  eng::Vector3 _growScale = eng::Vector3::one();
  eng::Vector3 _reduceScale = eng::Vector3::one();
  eng::AudioClipPtr _growSound;
  eng::AudioClipPtr _reduceSound;
  std::string _textAdd = DefaultAddText;

 private:
  eng::Task ProcessQueue();
  // Animates the front element and drops it from the queue; an unreadable text is only dropped.
  eng::Task Animate(eng::ui::Text* text);
  std::string MoneyText(int64_t money) const { return _textAdd + std::to_string(money); }

  std::deque<EffectParams> _effectQueue;
  eng::TaskHandle _process;
};
