#pragma once
// One state of a FiniteStateMachine over an owner type and a state-id type.
template <class Owner, class Id>
class FSMState {
 public:
  virtual ~FSMState() = default;
  virtual Id StateID() const = 0;
  virtual void Enter() {}
  virtual void Execute() {}
  virtual void Exit() {}
  void RegisterState(Owner* entity) { _entity = entity; }

 protected:
  Owner* _entity = nullptr;
};
