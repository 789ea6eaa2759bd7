#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

// One step of a count toward zero: answers +1 or -1 (0 for a count of 0) and takes it off the
// count.
int32_t StepToward(int32_t& remaining);

// A move with collision, pixel by pixel: each pass takes one step on every axis that still has
// steps, in axis order, where the caller's probe lets it. At most fifty passes; what is left then
// is dropped. The probe and the policy are all that differ between movers.
class CollisionStepper {
 public:
  static constexpr int32_t kPassLimit = 50;

  // What a step the probe refuses does to its axis.
  enum class Refusal {
    kLoseStep,  // the step is lost; the axis goes on with its other steps
    kStopAxis,  // the axis takes no more steps in this move
  };
  // When the move reports that its loop got caught.
  enum class CaughtLine {
    kWhenPassesRunOut,  // steps are still left after the last pass
    kOnNextToLastPass,  // a 49th pass runs, even one that finishes the move
  };
  struct Policy {
    Refusal refusal;
    CaughtLine caught;
  };

  // Takes the whole steps of every axis. tryStep(axis, step) probes one step of +1 or -1 on that
  // axis, takes it (moving and recomputing the mover's box) when the probe allows it, and answers
  // whether it did.
  template <size_t Axes, class TryStep>
  static void Move(std::array<int32_t, Axes> steps, Policy policy, TryStep&& tryStep) {
    const auto done = [&steps] {
      return std::all_of(steps.begin(), steps.end(), [](int32_t left) { return left == 0; });
    };
    for (int32_t pass = 1; !done(); ++pass) {
      for (size_t axis = 0; axis < Axes; ++axis) {
        if (steps[axis] == 0) continue;
        const int32_t step = StepToward(steps[axis]);
        if (!tryStep(axis, step) && policy.refusal == Refusal::kStopAxis) steps[axis] = 0;
      }
      if (policy.caught == CaughtLine::kOnNextToLastPass && pass == kPassLimit - 1) ReportCaught();
      if (pass == kPassLimit) {
        if (policy.caught == CaughtLine::kWhenPassesRunOut && !done()) ReportCaught();
        return;
      }
    }
  }

 private:
  static void ReportCaught();
};
