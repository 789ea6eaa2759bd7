#pragma once

#include <cstdint>
#include <vector>

class ImageObject;

// Remembers what a picture that is redrawn in place (an actor's appearance) was last drawn from,
// so that a redraw that would give the pixels it holds already can be skipped. The inputs are
// numbers; images count by their content version, so pixels changed in place are seen. The
// picture's own version after the drawing is kept too: anything else drawing into it, or a new
// bitmap, makes it stale.
class PictureCache {
 public:
  // Everything one drawing of the picture depends on, in drawing order.
  class Inputs {
   public:
    void Add(uint64_t value) { values.push_back(value); }
    void Add(int32_t value) { Add(static_cast<uint64_t>(static_cast<uint32_t>(value))); }
    // The image (none allowed), its content version and, when paletted, its palette and the row
    // a draw takes now.
    void Add(const ImageObject* image);
    bool operator==(const Inputs&) const = default;

   private:
    std::vector<uint64_t> values;
  };

  // Whether the picture holds what drawing it from these inputs gives.
  bool IsCurrent(const ImageObject& picture, const Inputs& inputs) const;
  // The picture was just drawn from these inputs.
  void Drawn(const ImageObject& picture, Inputs inputs);
  // The picture was not kept up to date: the next check answers false.
  void Forget() { drawn = false; }

 private:
  Inputs drawnFrom;
  uint64_t drawnVersion = 0;
  bool drawn = false;
};
