#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "core/CollisionStepper.h"
#include "support/LogCapture.h"

namespace {

using Refusal = CollisionStepper::Refusal;
using CaughtLine = CollisionStepper::CaughtLine;

constexpr CollisionStepper::Policy kWalker = {Refusal::kLoseStep, CaughtLine::kWhenPassesRunOut};
constexpr CollisionStepper::Policy kSlider = {Refusal::kStopAxis, CaughtLine::kOnNextToLastPass};
const std::string kCaught = "Movement loop got caught\n";

TEST(CollisionStepper_StepToward, TakesOneStepOffTheCount) {
  struct Case {
    int32_t count, step, left;
  };
  for (const Case& c :
       {Case{3, 1, 2}, Case{-3, -1, -2}, Case{0, 0, 0}, Case{INT32_MIN, -1, INT32_MIN + 1}}) {
    int32_t remaining = c.count;
    EXPECT_EQ(StepToward(remaining), c.step) << c.count;
    EXPECT_EQ(remaining, c.left) << c.count;
  }
}

// A free run of n steps on one axis: how far it gets and whether it logs, by policy. The walker's
// line comes only when steps are left after pass 50; the slider's comes with pass 49 itself.
TEST(CollisionStepper_Move, FiftyPassesAndTheCaughtLineByPolicy) {
  struct Case {
    CollisionStepper::Policy policy;
    int32_t steps, taken;
    bool caught;
  };
  const Case cases[] = {
      {kWalker, 49, 49, false},  {kWalker, 50, 50, false},  {kWalker, 51, 50, true},
      {kWalker, -80, -50, true}, {kSlider, 48, 48, false},  {kSlider, 49, 49, true},
      {kSlider, 50, 50, true},   {kSlider, -80, -50, true}, {kSlider, 0, 0, false},
  };
  for (const Case& c : cases) {
    LogCapture log;
    int32_t position = 0;
    CollisionStepper::Move<1>({c.steps}, c.policy, [&](size_t, int32_t step) {
      position += step;
      return true;
    });
    EXPECT_EQ(position, c.taken) << c.steps;
    EXPECT_EQ(log.Text(), c.caught ? kCaught : "") << c.steps;
  }
}

// A wall three pixels along x: the walker keeps spending its x steps against it (so y goes on
// alone), the slider stops x at once. Axes step in order within each pass.
TEST(CollisionStepper_Move, ARefusedStepIsLostOrStopsItsAxis) {
  struct Case {
    CollisionStepper::Policy policy;
    int32_t probesOfX;
  };
  for (const Case& c : {Case{kWalker, 10}, Case{kSlider, 4}}) {
    std::array<int32_t, 2> at = {0, 0};
    int32_t probesOfX = 0;
    std::string order;
    CollisionStepper::Move<2>({10, 5}, c.policy, [&](size_t axis, int32_t step) {
      order += axis == 0 ? 'x' : 'y';
      if (axis == 0) ++probesOfX;
      if (axis == 0 && at[0] + step > 3) return false;
      at[axis] += step;
      return true;
    });
    EXPECT_EQ(at, (std::array<int32_t, 2>{3, 5}));
    EXPECT_EQ(probesOfX, c.probesOfX);
    EXPECT_EQ(order.substr(0, 6), "xyxyxy");
  }
}

}  // namespace
