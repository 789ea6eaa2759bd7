#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "actors/player/DefaultScheme.h"
#include "actors/player/GameMode.h"
#include "actors/player/IsometricScheme.h"
#include "actors/player/ShooterScheme.h"
#include "actors/player/SideViewScheme.h"
#include "actors/player/WalkerState.h"
#include "core/CollisionStepper.h"
#include "core/Dimensions.h"
#include "core/Lifetime.h"
#include "core/RLL.h"
#include "core/script/PropertyHolder.h"
#include "core/script/PropertyManager.h"
#include "world/WorldPlayer.h"

class AIDrawingList;
class Camera;
class ImageObject;
struct KeyBinding;

// The one player character: position and speeds, its bounding Dimensions, the game mode that picks
// one of four control schemes (see ControlScheme) and the walker state the walking ones share, the
// movement-state flags its animations read, a drawing list that renders it into a sprite of its
// own and four shadow images.
//
// Positions are world pixels; z grows downwards, so a negative z is above the floor.
class Player : public PropertyHolder, public WorldPlayer {
 public:
  // How the player's moves step in every scheme: a refused step is lost, and the loop is caught
  // only when the last pass leaves steps.
  static constexpr CollisionStepper::Policy kStepPolicy = {
      CollisionStepper::Refusal::kLoseStep, CollisionStepper::CaughtLine::kWhenPassesRunOut};

  // What every control scheme moves and the routing and drawing read: the position, the speeds,
  // the facing and the walk cycle the sprite's animations step through.
  struct Motion {
    float xPos = 0.0f, yPos = 0.0f, zPos = -150.0f;
    float xSpeed = 0.0f, ySpeed = 0.0f, zSpeed = 0.0f;
    int32_t direction = 4;
    int32_t walkCounter = 0;
    int32_t walkFrames = 5, walkFrameTicks = 6;
  };

  // Takes the keyboard manager's action list (none without one: no input is ever seen) and
  // registers the three "Player_" functions with the Lua manager, when there is one. The sprite
  // may fail to get a bitmap; it then draws nothing.
  Player();
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // One tick of the scheme the game mode selects.
  void Update() { scheme->Update(*this); }
  // The mode of a script's number (see GameMode); an unnamed number plays as the default.
  void SetGameMode(int32_t mode) override;
  // Selects the mode's scheme; nothing else changes.
  void SetGameMode(GameMode mode);
  ControlScheme& GetScheme() { return *scheme; }
  void SetPosition(float x, float y, float z) override;
  Dimensions* GetDimensions() override { return &dimensions; }
  const Dimensions* GetDimensions() const { return &dimensions; }
  Motion& GetMotion() { return motion; }
  // Centre from the position (truncated), the 18 x 20 x 28 box around it.
  void RecomputeBounds();
  // The whole steps of this tick for a speed, carrying what is left of a pixel to the next tick.
  static int32_t SplitSpeed(float speed, float& fraction);
  // SplitSpeed with the player's own carry for each axis.
  int32_t SplitX(float speed) { return SplitSpeed(speed, carryX); }
  int32_t SplitZ(float speed) { return SplitSpeed(speed, carryZ); }
  // Steps of one pixel per axis and pass, each into a cell the walker may enter (the scheme's
  // probe ahead), with the player's step policy.
  void MoveWithCollision(float xs, float ys, float zs);

  // The actions as the key bindings stand this tick: held, pressed this tick, and -1, 0 or 1 for
  // a pair of opposite actions (the first held alone, neither or both, the second alone).
  bool Held(const char* action) const;
  bool Pressed(const char* action) const;
  int32_t Axis(const char* negative, const char* positive) const;
  void AdvanceWalkCounter();

  // Slots 0 to 3 take the data library's image of that path (none when it is missing); larger
  // slots are ignored.
  void SetShadowImage(uint32_t slot, const char* section, const char* catalogue,
                      const char* heading, const char* name);
  // Draws the player as its scheme shows it through the camera, the active one when none is
  // given.
  void Draw(ImageObject* target, Camera* camera) override;
  // Renders the sprite in that state alone, at that animation time and row.
  void ShowState(const char* name, int32_t time, int32_t row);
  // Where the scheme's drawing put the player on the screen, for DrawAtStoredPosition.
  void SetScreenPosition(int32_t x, int32_t y) {
    screenX = x;
    screenY = y;
  }
  void DrawAtStoredPosition() override;
  // In shooter mode.
  bool IsDrawnOverTheMap() const override { return scheme->DrawsOverTheMap(); }
  void DrawSpriteAt(ImageObject* target, int32_t x, int32_t y);

  // "St|" + a state name (a byte flag), the position and speeds (floats), "Direction", the
  // centre and "Health" (integers), "Display" and "AIDrawingList".
  PropertyRef GetPropertyAddress(const char* object, const char* property) override;

  // The movement-state flag of that name ("Stationary", "Walking", ...); none when absent.
  uint8_t* FindState(const char* name) const;

  // Read by tests and the program.
  float GetXPos() const { return motion.xPos; }
  float GetYPos() const { return motion.yPos; }
  float GetZPos() const { return motion.zPos; }
  float GetXSpeed() const { return motion.xSpeed; }
  float GetYSpeed() const { return motion.ySpeed; }
  float GetZSpeed() const { return motion.zSpeed; }
  void SetSpeeds(float x, float y, float z) {
    motion.xSpeed = x;
    motion.ySpeed = y;
    motion.zSpeed = z;
  }
  float GetCurrentSpeed() const { return walker.currentSpeed; }
  int32_t GetDirection() const { return motion.direction; }
  void SetDirection(int32_t facing) { motion.direction = facing; }
  int32_t GetWalkCounter() const { return motion.walkCounter; }
  int32_t GetGroundTicks() const { return walker.groundTicks; }
  int32_t GetAirTicks() const { return walker.airTicks; }
  int32_t GetBuckPhase() const { return walker.buckPhase; }
  int32_t GetAnimationTime() const { return animationTime; }
  int32_t GetAnimationRow() const { return animationRow; }
  int32_t GetScreenX() const { return screenX; }
  int32_t GetScreenY() const { return screenY; }
  bool IsJumping() const { return walker.jumping; }
  bool IsFlying() const { return walker.flying; }
  bool IsFalling() const { return walker.falling; }
  bool IsBucking() const { return walker.bucking; }
  bool IsIdle() const { return walker.idle; }
  bool IsRunning() const { return walker.running; }
  bool IsTrotting() const { return walker.trotting; }
  bool IsHovering() const { return walker.hovering; }
  ImageObject* GetSprite() const { return sprite; }
  ImageObject* GetShadow(uint32_t slot) const { return slot < 4 ? shadows[slot] : nullptr; }
  AIDrawingList* GetDrawingList() const { return drawingList.get(); }

 private:
  const KeyBinding* Action(const char* action) const;

  void ClearStates();
  void SetState(const char* name);
  void RenderSprite();
  ControlScheme& SchemeFor(GameMode mode);

  Motion motion;
  float carryX = 0.0f, carryY = 0.0f, carryZ = 0.0f;
  Dimensions dimensions;
  int32_t health = 16;
  std::unique_ptr<AIDrawingList> drawingList;
  int32_t screenX = 0, screenY = 0;
  std::array<ImageObject*, 4> shadows{};
  RLL states{4, true};
  int32_t animationRow = 0, animationTime = 0;
  const RLL* keys = nullptr;
  std::unique_ptr<ImageObject> spriteImage;
  ImageObject* sprite = nullptr;  // the routed "Display" slot

  // Before the schemes that are handed it.
  WalkerState walker;
  DefaultScheme defaultScheme{walker};
  IsometricScheme screenIsometric{walker, Axes::Screen};
  IsometricScheme worldIsometric{walker, Axes::World};
  SideViewScheme sideView{walker};
  ShooterScheme shooter{&dimensions};
  ControlScheme* scheme = &screenIsometric;

  Lifetime lifetime;
  PropertyOwnerSlot routing{PropertyOwner::Player, [this](const char*) { return this; }};

  static const PropertyField<Player> kFields[13];
};
