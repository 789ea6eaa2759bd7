/*
 * Starts Allegro's hold for an object's lifetime only when a display exists and no outer hold
 * runs, so only the hold that started it ends it.
 */
#include "resources/HeldDrawing.h"

#include <allegro5/allegro.h>

HeldDrawing::HeldDrawing() {
  // Allegro holds per display; without one nothing is held.
  if (al_get_current_display() == nullptr || al_is_bitmap_drawing_held()) return;
  al_hold_bitmap_drawing(true);
  allegro = true;
}

HeldDrawing::~HeldDrawing() {
  if (allegro) al_hold_bitmap_drawing(false);
}

void FlushAllegroHeldDrawing() {
  if (!al_is_bitmap_drawing_held()) return;
  al_hold_bitmap_drawing(false);
  al_hold_bitmap_drawing(true);
}
