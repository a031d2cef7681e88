#pragma once
// A component that writes its lifecycle calls into a shared journal.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace eng::testing {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class Recorder : public Component {
 public:
  explicit Recorder(std::string label) : label(std::move(label)) {}
  std::string label;
  Recorder* peer = nullptr;  // wired by a builder before Awake
  std::string peerSeenInAwake;

  void Awake() override {
    Note("Awake");
    if (peer) peerSeenInAwake = peer->label;
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) { Journal().push_back(label + "." + what); }
};

}  // namespace eng::testing
