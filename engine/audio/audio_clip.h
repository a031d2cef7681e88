#pragma once
// A sound by name with its length, and the registry of clips by name.
#include <memory>
#include <string>

namespace eng {

class AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioClip {
 public:
  AudioClip(std::string name, float length) : _name(std::move(name)), _length(length < 0 ? 0 : length) {}
  const std::string& name() const { return _name; }
  // Seconds at pitch 1.
  float length() const { return _length; }

  // Registers a clip under its name, replacing one registered before.
  static AudioClipPtr Register(std::string name, float length);
  // None when nothing is registered under the name.
  static AudioClipPtr Find(const std::string& name);
  static void ClearRegistry();

 private:
  std::string _name;
  float _length;
};

}  // namespace eng
