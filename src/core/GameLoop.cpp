/*
 * Each pass of the loop takes one event and dispatches it: first from the loop's own backlog,
 * otherwise by waiting on the source. A timer event runs every tick stage. After a tick, the
 * source's pending events are pulled into the backlog, trimmed and reordered. A frame is drawn
 * once the loop has caught up, or once kFrameInterval has passed since the last frame with no
 * input waiting ahead.
 */
#include "core/GameLoop.h"

#include <algorithm>
#include <utility>

#include "core/Clock.h"
#include "core/Convert.h"
#include "core/Globals.h"
#include "core/Graveyard.h"
#include "core/Log.h"

// For example, a tick taken at t and asked at t + 0.01 has 0.00666 seconds left.
double TickTime::Budget() const { return kTickSeconds - (WallClock() - takenAt); }

GameLoop::GameLoop(EventSource& events, LoopHandlers& handlers, std::vector<TickStage> stages)
    : events(events), handlers(handlers), stages(std::move(stages)) {}

namespace {
bool IsTimer(const ALLEGRO_EVENT& event) { return event.type == GameLoop::kTimer; }
}  // namespace

void GameLoop::Run() {
  handlers.ReadKeyboard();
  frameEnded = WallClock();
  ALLEGRO_EVENT event;
  while (!gQuit) {
    handlers.BeginPass();
    if (waiting.empty()) {
      events.Wait(event);
    } else {
      event = waiting.front();
      waiting.pop_front();
    }
    Dispatch(event, WallClock());
    // Events other than timer events never lead to a frame.
    if (!ticked) continue;
    // Nothing more is taken once the loop is to end.
    if (!gQuit && !events.IsEmpty()) TakeWaitingEvents();
    const bool caughtUp = waiting.empty() && events.IsEmpty();
    // The flag is reset only when the loop has fully caught up, so the drop message is logged
    // again the next time the loop falls behind.
    if (caughtUp) dropping = false;
    // A close or a key that has gone ahead of the backlog is handled before the frame, and once
    // the loop is to end no frame is forced.
    const bool inputFirst = !waiting.empty() && !IsTimer(waiting.front());
    // For example, with events still waiting and 0.1 s gone since the last frame, a frame is drawn
    // anyway, unless a non-timer event is at the front.
    if (caughtUp || (!gQuit && !inputFirst && WallClock() - frameEnded >= kFrameInterval)) {
      ++gFrameCount;
      handlers.DrawFrame();
      frameEnded = WallClock();
      // The next frame needs another tick first.
      ticked = false;
    }
  }
}

void GameLoop::TakeWaitingEvents() {
  ALLEGRO_EVENT event;
  while (events.Poll(event)) waiting.push_back(event);
  size_t timers = 0;
  std::deque<ALLEGRO_EVENT> kept;
  for (const ALLEGRO_EVENT& e : waiting) {
    // timers counts dropped events too, so with 40 timer events waiting, 30 are kept and timers
    // ends at 40.
    if (IsTimer(e) && ++timers > kMostWaitingTicks) continue;
    kept.push_back(e);
  }
  if (timers > kMostWaitingTicks && !dropping) {
    Log("GameLoop:  Running more than half a second behind, dropping the extra timer events\n");
    dropping = true;
  }
  if (timers >= kLateTicks) {
    // The partition is stable, so input events and timer events each keep their own order.
    std::stable_partition(kept.begin(), kept.end(), [](const auto& e) { return !IsTimer(e); });
  }
  waiting = std::move(kept);
}

void GameLoop::Dispatch(const ALLEGRO_EVENT& event, double takenAt) {
  // What a handler's script retires lives until the whole event has been handled.
  Graveyard::Walk walk;
  switch (event.type) {
    case kKeyDown:
    case kKeyUp:
      handlers.ReadKeyboard();
      handlers.UpdateKeys();
      handlers.FocusedInput(
          event.type == kKeyDown ? LoopHandlers::kKeyDownInput : LoopHandlers::kKeyUpInput,
          event.keyboard.keycode);
      break;
    case kMouseAxes:
    case kMouseEnterDisplay:
      handlers.SetMousePosition(static_cast<float>(event.mouse.x),
                                static_cast<float>(event.mouse.y));
      break;
    case kMouseButtonDown:
    case kMouseButtonUp: {
      // Any button counts.
      const int32_t mode = event.type == kMouseButtonDown ? 0 : 1;
      // The map sees only a press or release that no GUI object took.
      if (!handlers.DispatchMouse(mode)) {
        handlers.MapEvent(mode, ToInt32(handlers.GetMouseX()), ToInt32(handlers.GetMouseY()));
      }
      break;
    }
    case kTimer:
      Tick(TickTime{takenAt});
      // Set after the tick, so that Run, when it sees this flag, knows a tick has already run.
      ticked = true;
      break;
    case kDisplayClose:
      // Run ends after this pass, and it takes in no further events.
      gQuit = true;
      break;
    default:
      break;
  }
}

void GameLoop::Tick(const TickTime& time) {
  // The tick is counted before any stage runs, so the stages see the new count.
  ++gTickCount;
  Graveyard::Walk walk;
  for (const TickStage& stage : stages) stage.run(time);
}
