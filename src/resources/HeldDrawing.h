#pragma once

#include "resources/GLUtilities.h"

// Held drawing on both roads. While one lives, the images drawn onto the target go to the
// renderer together: runs of one bitmap as one batch, on the OpenGL road as GLHeldDrawing gathers
// them and on the Allegro road through Allegro's own hold. Images let go of the hold wherever it
// must not span (a new target, a clear, a lock, a destroyed bitmap, a paletted draw), so inside
// one draw only through images.
class HeldDrawing {
 public:
  HeldDrawing();
  ~HeldDrawing();
  HeldDrawing(const HeldDrawing&) = delete;
  HeldDrawing& operator=(const HeldDrawing&) = delete;

 private:
  GLHeldDrawing gl;
  // Whether this hold started Allegro's (an outer one may have).
  bool allegro = false;
};

// Draws what Allegro holds and keeps holding; nothing while it holds nothing.
void FlushAllegroHeldDrawing();
