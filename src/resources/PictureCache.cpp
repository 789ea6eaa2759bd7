/*
 * Reduces an image to a list of numbers: its address and content version, and for paletted images
 * the palette's address and version and the selected row. Two Inputs compare equal only when every
 * number matches in order. A picture counts as current only after Drawn, while its own content
 * version still equals the one recorded then and the new inputs equal the stored ones.
 */
#include "resources/PictureCache.h"

#include <utility>

#include "resources/ImageObject.h"
#include "resources/PaletteSet.h"

void PictureCache::Inputs::Add(const ImageObject* image) {
  Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(image)));
  // The address goes in even for null, so a null image never matches a present one; nothing more
  // is added after it.
  if (image == nullptr) return;
  Add(image->GetContentVersion());
  if (!image->IsPaletted()) return;
  const PaletteSet* palette = image->GetPalette();
  Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(palette)));
  // A missing palette still adds its null address, and the selected row follows in either case.
  if (palette != nullptr) Add(palette->GetVersion());
  Add(image->GetSelectedPaletteRow());
}

bool PictureCache::IsCurrent(const ImageObject& picture, const Inputs& inputs) const {
  return drawn && picture.GetContentVersion() == drawnVersion && inputs == drawnFrom;
}

void PictureCache::Drawn(const ImageObject& picture, Inputs inputs) {
  drawnFrom = std::move(inputs);
  drawnVersion = picture.GetContentVersion();
  drawn = true;
}
