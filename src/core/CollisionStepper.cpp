/*
 * Takes single steps off a count toward zero, and logs the stepper's caught-loop line.
 */
#include "core/CollisionStepper.h"

#include "core/Log.h"

int32_t StepToward(int32_t& remaining) {
  if (remaining > 0) {
    --remaining;
    return 1;
  }
  if (remaining < 0) {
    ++remaining;
    return -1;
  }
  return 0;
}

void CollisionStepper::ReportCaught() { Log("Movement loop got caught\n"); }
