#pragma once

#include <array>
#include <cstdint>

// What the walking schemes (the default, both isometric ones and the side view) go on from: the
// speed choice, the air and ground counters, the movement flags their drawing reads and the buck.
// The player keeps one and hands it to each of them, so a change between walking modes carries it
// all over (a buck or a flight in progress goes on); the shooter leaves it alone.
struct WalkerState {
  // A trot's speed over the walk's.
  static constexpr float kTrotFactor = 1.35f;
  // The ticks of each of a buck's phases.
  static constexpr std::array<int32_t, 9> kBuckPhases = {10, 6, 6, 6, 6, 4, 5, 5, 10};

  float gravity = 0.3f;
  float jumpSpeed = -5.0f;
  float currentSpeed = 0.0f;
  float walkSpeed = 2.2f;
  float runSpeed = 5.0f;
  float zSpeedMaximum = 7.0f;
  float zSpeedMinimum = -7.0f;
  int32_t airTicks = 0;
  int32_t groundTicks = 0;
  bool trotting = true;
  bool runToggle = false;
  bool idle = false, hovering = false, running = false;
  bool jumping = false;
  bool flying = false;
  bool falling = false;
  bool bucking = false;
  int32_t buckPhase = 0;
  // Ticks into the buck's phase.
  int32_t buckTick = 0;
};
