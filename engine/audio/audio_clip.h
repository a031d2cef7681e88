#pragma once
// A sound by name with its length and the file it plays, and the registry of clips by name.
#include <memory>
#include <string>

namespace eng {

class AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioClip {
 public:
  AudioClip(std::string name, float length, std::string path = {})
      : _name(std::move(name)), _length(length < 0 ? 0 : length), _path(std::move(path)) {}
  const std::string& name() const { return _name; }
  // The sound file a device backend decodes; empty for a clip without one.
  const std::string& path() const { return _path; }
  // Seconds at pitch 1.
  float length() const { return _length; }

  // Registers a clip under its name, replacing one registered before.
  static AudioClipPtr Register(std::string name, float length);
  // Registers the wave file's clip; its length comes from the file's header. A file that cannot be read
  // logs an error and gives a silent clip of length 0.
  static AudioClipPtr Load(std::string name, const std::string& path);
  // None when nothing is registered under the name.
  static AudioClipPtr Find(const std::string& name);
  static void ClearRegistry();

 private:
  std::string _name;
  float _length;
  std::string _path;
};

}  // namespace eng
