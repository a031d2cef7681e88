#pragma once
// Installs the city's colouring with the team colour refresh of the world's team colour setters.
class TeamColorLinks {
 public:
  static void Install();
};
