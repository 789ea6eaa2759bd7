/*
 * Holds the player's motion, a box recomputed from it, the control scheme chosen by game mode, key
 * bindings, named state flags, a sprite and shadow images. A scheme's Update sets speeds and calls
 * MoveWithCollision, which turns speeds into whole-pixel steps with carried fractions and tests
 * map cells step by step. ShowState sets the animation time and row and one state flag, then
 * renders the drawing list into the sprite; Draw hands the drawing to the scheme. Scripts reach
 * "St|" names as state bytes and every other name through the field table.
 */
#include "actors/player/Player.h"

#include <cstring>
#include <string>

#include "actors/ai/AIDrawingList.h"
#include "actors/player/PlayerScript.h"
#include "core/Convert.h"
#include "core/Globals.h"
#include "core/KeyBinding.h"
#include "core/KeyboardManager.h"
#include "core/Log.h"
#include "core/script/ScriptCall.h"
#include "resources/DataLibrary.h"
#include "resources/ImageObject.h"
#include "world/Camera.h"
#include "world/CameraManager.h"
#include "world/CellReading.h"

namespace {

// Each is registered with the byte 0 at construction; ShowState sets exactly one of them to 1.
constexpr const char* kStateNames[] = {"Stationary", "Walking", "Trotting", "Running", "Jumping",
                                       "Hovering",   "Flying",  "Boosting", "Bucking", "Casting"};
constexpr const char kStatePrefix[] = "St|";
// The most characters of a state name that a property lookup copies after the prefix.
constexpr size_t kStateNameLimit = 91;
// The sprite bitmap's size. It is drawn offset by -48 and -75, the same amounts RecomputeBounds
// adds to find the centre, so the sprite lines up with the box.
constexpr int32_t kSpriteWidth = 192;
constexpr int32_t kSpriteHeight = 96;

template <int32_t Dimensions::*field>
PropertyRef CentreField(Player& player, LifetimeToken owner) {
  // Reads the box's centre, which RecomputeBounds overwrites from motion, so a value written
  // through this ref lasts only until the next recompute.
  return PropertyRef::Integer(player.GetDimensions()->*field, std::move(owner));
}

// A field of the player's motion, made by one of PropertyRef's makers.
template <auto field, auto make>
constexpr PropertyField<Player> MotionField(const char* name) {
  return {name, [](Player& player, LifetimeToken owner) {
            return make(player.GetMotion().*field, std::move(owner));
          }};
}

}  // namespace

// AnswerFromFields looks up script properties in this table by name.
const PropertyField<Player> Player::kFields[13] = {
    MotionField<&Player::Motion::xPos, PropertyRef::Float>("XPos"),
    MotionField<&Player::Motion::yPos, PropertyRef::Float>("YPos"),
    MotionField<&Player::Motion::zPos, PropertyRef::Float>("ZPos"),
    MotionField<&Player::Motion::xSpeed, PropertyRef::Float>("XSpeed"),
    MotionField<&Player::Motion::ySpeed, PropertyRef::Float>("YSpeed"),
    MotionField<&Player::Motion::zSpeed, PropertyRef::Float>("ZSpeed"),
    MotionField<&Player::Motion::direction, PropertyRef::Integer>("Direction"),
    {"XCenter", CentreField<&Dimensions::x>},
    {"YCenter", CentreField<&Dimensions::y>},
    {"ZCenter", CentreField<&Dimensions::z>},
    FieldOf<&Player::health, PropertyRef::Integer>("Health"),
    ObjectFieldOf<&Player::sprite, PropertyRef::kImagePointer>("Display"),
    {"AIDrawingList",
     [](Player& player, LifetimeToken owner) {
       return PropertyRef::Object(PropertyRef::kAIDrawingList, player.drawingList.get(),
                                  std::move(owner));
     }},
};

// The drawing list keeps the addresses of animationTime and animationRow, so ShowState's writes
// steer what it draws.
Player::Player()
    : drawingList(std::make_unique<AIDrawingList>(&animationTime, &animationRow)),
      spriteImage(std::make_unique<ImageObject>()) {
  for (const char* name : kStateNames) RLLAddByteValue(&states, name, 0);
  // Without a keyboard manager, keys stays null and every Held, Pressed and Axis reads as no
  // input.
  if (gKeyboardManager != nullptr) keys = &gKeyboardManager->GetActionList();
  spriteImage->Create(kSpriteWidth, kSpriteHeight, &gOpenGLMode);
  sprite = spriteImage.get();
  // Gives the box a value before the first tick or ground test.
  RecomputeBounds();
  RegisterWithLuaManager(kPlayerFamily);
}

Player::~Player() {
  // The sprite's bitmap is the image's to free, and the image is ours.
  if (spriteImage) spriteImage->Destroy();
}

// An int outside the named modes, such as 5, falls through SchemeFor to the default scheme.
void Player::SetGameMode(int32_t mode) { SetGameMode(static_cast<GameMode>(mode)); }

// Every scheme is a member, so switching only moves the pointer and no scheme's state is lost.
void Player::SetGameMode(GameMode mode) { scheme = &SchemeFor(mode); }

ControlScheme& Player::SchemeFor(GameMode mode) {
  switch (mode) {
    case GameMode::ScreenIsometric:
      return screenIsometric;
    case GameMode::WorldIsometric:
      return worldIsometric;
    case GameMode::SideView:
      return sideView;
    case GameMode::Shooter:
      return shooter;
    case GameMode::Default:
      break;
  }
  return defaultScheme;
}

// Only motion changes here; the box follows at the next RecomputeBounds.
void Player::SetPosition(float x, float y, float z) {
  motion.xPos = x;
  motion.yPos = y;
  motion.zPos = z;
}

void Player::RecomputeBounds() {
  // Positions written by scripts may be of any size: the conversions saturate.
  dimensions.x = ToInt32(motion.xPos + 48.0f);
  dimensions.y = ToInt32(motion.yPos + 75.0f);
  dimensions.z = ToInt32(motion.zPos);
  // The box is 18 wide around x, reaches 13 above and 7 below y, and spans z - 28 to z.
  dimensions.minX = SaturatingAdd(dimensions.x, -9);
  dimensions.maxX = SaturatingAdd(dimensions.x, 9);
  dimensions.minY = SaturatingAdd(dimensions.y, -13);
  dimensions.maxY = SaturatingAdd(dimensions.y, 7);
  dimensions.minZ = SaturatingAdd(dimensions.z, -28);
  dimensions.maxZ = dimensions.z;
}

// The part of the speed left after conversion builds up in `fraction`. When it passes 1 (or -1),
// one extra pixel is moved and the carry drops by 1, so over many ticks the pixels moved follow a
// fractional speed. An exact 1.0 stays carried.
int32_t Player::SplitSpeed(float speed, float& fraction) {
  int32_t whole = ToInt32(speed);
  fraction = fraction + speed - static_cast<float>(whole);
  if (fraction > 1.0f) {
    fraction -= 1.0f;
    if (whole < INT32_MAX) ++whole;
  }
  if (fraction < -1.0f) {
    fraction += 1.0f;
    if (whole > INT32_MIN) --whole;
  }
  return whole;
}

void Player::MoveWithCollision(float xs, float ys, float zs) {
  // Where each axis probes from the centre, per pixel of the step; only z probes differently
  // each way: 1 below the feet going down, 24 above them going up.
  struct Probe {
    float Motion::*position;
    int32_t dx, dy, dzDown, dzUp;
  };
  // The default scheme probes 4 pixels ahead; the others probe 16 unless they override it.
  const int32_t ahead = scheme->GetProbe();
  const Probe probes[] = {{&Motion::xPos, ahead, 0, 0, 0},
                          {&Motion::yPos, 0, ahead, 0, 0},
                          {&Motion::zPos, 0, 0, 1, -24}};
  const auto tryStep = [&](size_t axis, int32_t step) {
    const Probe& probe = probes[axis];
    const Dimensions& d = dimensions;
    // The offset is widened to 64 bits before the multiply so that a large step cannot overflow.
    // ReadCell answering false refuses the step, and nothing moves.
    if (!ReadCell(CellReading::kOneIsFree, SaturatingAdd(d.x, int64_t{probe.dx} * step),
                  SaturatingAdd(d.y, int64_t{probe.dy} * step),
                  SaturatingAdd(d.z, step > 0 ? probe.dzDown : probe.dzUp))) {
      return false;
    }
    // After an accepted step the box is recomputed, so the next probe starts from the new centre.
    motion.*probe.position += static_cast<float>(step);
    RecomputeBounds();
    return true;
  };
  CollisionStepper::Move<3>(
      {SplitSpeed(xs, carryX), SplitSpeed(ys, carryY), SplitSpeed(zs, carryZ)}, kStepPolicy,
      tryStep);
}

const KeyBinding* Player::Action(const char* action) const {
  // Null when there is no binding list or the action is unbound, which callers treat as not held
  // and not pressed.
  return keys != nullptr ? static_cast<const KeyBinding*>(keys->Find(action)) : nullptr;
}

bool Player::Held(const char* action) const {
  const KeyBinding* binding = Action(action);
  return binding != nullptr && binding->down != 0;
}

bool Player::Pressed(const char* action) const {
  const KeyBinding* binding = Action(action);
  return binding != nullptr && binding->pressed != 0;
}

int32_t Player::Axis(const char* negative, const char* positive) const {
  const bool minus = Held(negative);
  const bool plus = Held(positive);
  // Both held or neither held gives 0; Left alone gives -1.
  return minus == plus ? 0 : minus ? -1 : 1;
}

void Player::AdvanceWalkCounter() {
  motion.walkCounter = WrapAdd(motion.walkCounter, 1);
  // Wraps once the counter passes walkFrames × walkFrameTicks. With 4 frames of 5 ticks it runs 0
  // to 20 and then returns to 0.
  if (motion.walkCounter > motion.walkFrames * motion.walkFrameTicks) motion.walkCounter = 0;
}

void Player::SetShadowImage(uint32_t slot, const char* section, const char* catalogue,
                            const char* heading, const char* name) {
  if (slot >= shadows.size()) return;
  // Cleared first, so a failed lookup leaves the slot empty rather than showing the old image.
  shadows[slot] = nullptr;
  if (gDataLibrary == nullptr || section == nullptr || catalogue == nullptr || heading == nullptr ||
      name == nullptr) {
    return;
  }
  shadows[slot] = gDataLibrary->GetEntry<ImageObject>(section, catalogue, heading, name);
}

uint8_t* Player::FindState(const char* name) const {
  return name != nullptr ? static_cast<uint8_t*>(states.Find(name)) : nullptr;
}

void Player::ClearStates() {
  states.ForEach([](void* flag) { *static_cast<uint8_t*>(flag) = 0; });
}

void Player::SetState(const char* name) {
  // An unknown name sets nothing.
  if (uint8_t* flag = FindState(name)) *flag = 1;
}

void Player::RenderSprite() {
  if (sprite == nullptr) return;
  sprite->ClearToTransparent();
  // Redrawn from a transparent bitmap each time, so no earlier frame shows through.
  drawingList->Draw(sprite, 48, 0, 0);
}

void Player::Draw(ImageObject* target, Camera* camera) {
  // With no camera given, the active one is used; if there is none, nothing is drawn.
  if (camera == nullptr && gCameraManager != nullptr) camera = gCameraManager->GetActiveCamera();
  if (camera != nullptr) scheme->Draw(*this, target, *camera);
}

void Player::DrawAtStoredPosition() {
  if (shadows[1] != nullptr) shadows[1]->DrawAt(SaturatingAdd(screenX, 34), screenY, 0);
  if (sprite != nullptr) sprite->Draw(SaturatingAdd(screenX, -48), SaturatingAdd(screenY, -75));
}

void Player::DrawSpriteAt(ImageObject*, int32_t x, int32_t y) {
  if (sprite != nullptr) sprite->Draw(SaturatingAdd(x, -48), SaturatingAdd(y, -75));
}

void Player::ShowState(const char* name, int32_t time, int32_t row) {
  // The time and the state are set before rendering, because the drawing list reads them while it
  // renders.
  animationTime = time;
  animationRow = row;
  ClearStates();
  SetState(name);
  RenderSprite();
}

PropertyRef Player::GetPropertyAddress(const char*, const char* property) {
  if (property == nullptr) return PropertyRef();
  if (std::strncmp(property, kStatePrefix, std::strlen(kStatePrefix)) == 0) {
    // Longer state names are cut, as no state has such a name.
    const std::string state(property + std::strlen(kStatePrefix),
                            strnlen(property + std::strlen(kStatePrefix), kStateNameLimit));
    Log("Scanning player for State: %s\n", state.c_str());
    // The ref carries the player's lifetime token along with the state byte.
    if (uint8_t* flag = FindState(state.c_str())) return PropertyRef::Byte(*flag, lifetime.Token());
    Log("Pointer Routing:  Failed, no state variable %s found in Player\n", property);
    return PropertyRef();
  }
  // The first argument is ignored; every name without the prefix is looked up in kFields.
  return AnswerFromFields(kFields, *this, property, lifetime.Token());
}
