#pragma once
// A generic state machine: a current, a previous and a global state, and the registered states by id.
// States are owned by the caller and must outlive their registration.
#include <map>
#include <stdexcept>
#include <string>

#include "admin/fsm_state.h"

template <class Owner, class Id>
class FiniteStateMachine {
 public:
  using State = FSMState<Owner, Id>;

  // The name of the id type in the error of an unknown id.
  explicit FiniteStateMachine(Owner* owner, std::string idTypeName = "StateId")
      : _owner(owner), _idTypeName(std::move(idTypeName)) {}

  void Reset() { _currentState = _previousState = _globalState = nullptr; }
  void SetGlobalState(State* state) { _globalState = state; }

  void Update() {
    if (_globalState) _globalState->Execute();
    if (_currentState) _currentState->Execute();
  }

  State* GetCurrentState() const { return _currentState; }
  State* GetPreviousState() const { return _previousState; }

  void ChangeState(State* newState) {
    _previousState = _currentState;
    if (_currentState) _currentState->Exit();
    _currentState = newState;
    if (_currentState) _currentState->Enter();
  }

  // Throws std::out_of_range for an id no state was registered under.
  void ChangeState(const Id& stateID) {
    auto found = _stateRef.find(stateID);
    if (found == _stateRef.end())
      throw std::out_of_range("There is no State assiciated with that definition " + _idTypeName);
    ChangeState(found->second);
  }

  void RevertToPreviousState() {
    if (_previousState) ChangeState(_previousState);
  }

  // Throws std::invalid_argument for an id already registered.
  State* RegisterState(State* state) {
    if (_stateRef.contains(state->StateID()))
      throw std::invalid_argument("A State is already registered under this id of " + _idTypeName);
    state->RegisterState(_owner);
    _stateRef.emplace(state->StateID(), state);
    return state;
  }

  void UnregisterState(State* state) { _stateRef.erase(state->StateID()); }

 private:
  Owner* _owner;
  std::string _idTypeName;
  State* _currentState = nullptr;
  State* _previousState = nullptr;
  State* _globalState = nullptr;
  std::map<Id, State*> _stateRef;
};
