#pragma once
// The busy mark of a call kind that runs one frame task at a time. The task takes a Guard by value, so the
// mark lives in the coroutine frame and is cleared however the task ends: finished, stopped with its host
// (a scene reload) or never started.
class SingleFlight {
 public:
  class Guard {
   public:
    Guard() = default;
    Guard(Guard&& other) noexcept : _owner(other._owner) { other._owner = nullptr; }
    Guard& operator=(Guard&& other) noexcept;
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard() { Release(); }

   private:
    friend class SingleFlight;
    explicit Guard(SingleFlight* owner) : _owner(owner) {}
    void Release();
    SingleFlight* _owner = nullptr;
  };

  bool IsBusy() const { return _busy; }
  // Marks the kind busy until the returned guard goes.
  Guard Enter();

 private:
  bool _busy = false;
};
