/*
 * A bouncing shooter enemy. The constructor draws a random heading at speed 4, and Update moves
 * the centre and reflects each axis at the window edges. Animate steps a frame counter and looks
 * up that frame's picture in the data library.
 */
#include "actors/shooter/ShooterEnemyGnatling.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/Globals.h"
#include "resources/DataLibrary.h"
#include "resources/ImageObject.h"

namespace {

constexpr double kSpeed = 4.0;
constexpr double kPi = 3.14159265358979323846;

// Inside [0, limit]; a crossing turns the velocity round.
void Bounce(float& position, float& velocity, int32_t limit) {
  if (position < 0.0f) {
    position = 0.0f;
    velocity = -velocity;
  } else if (position >= static_cast<float>(limit)) {
    position = static_cast<float>(limit);
    velocity = -velocity;
  }
}

}  // namespace

ShooterEnemyGnatling::ShooterEnemyGnatling() {
  typeCode = ShooterEnemyType::kGnatling;
  // rand() % 360 picks a whole degree; 90 gives a velocity of about (0, 4).
  const float angle = static_cast<float>((std::rand() % 360) * kPi / 180.0);
  velocityX = static_cast<float>(std::cos(double{angle}) * kSpeed);
  velocityY = static_cast<float>(std::sin(double{angle}) * kSpeed);
}

void ShooterEnemyGnatling::Update() {
  centreX += velocityX;
  centreY += velocityY;
  Bounce(centreX, velocityX, gScreenWidth);
  // Each axis bounces on its own, so hitting a corner reverses both.
  Bounce(centreY, velocityY, gScreenHeight);
  RecomputeRect();
}

// With 2 ticks per frame and 4 frames, counter 0 or 1 shows frame 0, 6 or 7 shows frame 3, and 8
// shows 4 % 4 = 0.
int32_t ShooterEnemyGnatling::GetFrame() const { return frameCounter / ticksPerFrame % frames; }

void ShooterEnemyGnatling::Animate() {
  ++frameCounter;
  // The counter runs 1 to 8, and 9 resets it to 0, so frame 0 covers three calls per cycle: 8, 0
  // and 1.
  if (frameCounter > frames * ticksPerFrame) frameCounter = 0;
  // Looked up on every frame, so pictures loaded after the spawn show too.
  fallbackImage = nullptr;
  if (gDataLibrary == nullptr) return;
  const std::string framePicture = "XGnatling" + std::to_string(GetFrame());
  fallbackImage = gDataLibrary->FindByName<ImageObject>(framePicture);
  // Without a frame-specific picture the shared "XGnatling" is used; with neither, fallbackImage
  // stays null and DrawAt draws nothing.
  if (fallbackImage == nullptr) fallbackImage = gDataLibrary->FindByName<ImageObject>("XGnatling");
}
