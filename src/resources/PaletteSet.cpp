/*
 * Keeps every row's colours in one flat vector, row after row, and checks each read and write with
 * Contains, so indices outside the set read transparent black or are dropped. A static counter
 * hands out versions; construction and each accepted SetColour take the next one, so no two states
 * share a number.
 */
#include "resources/PaletteSet.h"

#include <algorithm>

namespace {
uint64_t NewVersion() {
  static uint64_t last = 0;
  return ++last;
}
}  // namespace

// The clamped members size the vector, not the parameters: (0, 16) gives 1 row of 16 colours. This
// relies on paletteCount and colourCount being declared before rows.
PaletteSet::PaletteSet(int32_t paletteCount, int32_t colourCount)
    : paletteCount(std::max(paletteCount, 1)),
      colourCount(std::max(colourCount, 1)),
      rows(static_cast<size_t>(this->paletteCount) * static_cast<size_t>(this->colourCount),
           ALLEGRO_COLOR{0, 0, 0, 0}),
      version(NewVersion()) {}

const ALLEGRO_COLOR* PaletteSet::GetRow(int32_t row) const {
  if (!Contains(row, 0)) return nullptr;
  // Row p starts at element p * K: with K = 16, row 2 begins at element 32.
  return rows.data() + static_cast<size_t>(row) * static_cast<size_t>(colourCount);
}

ALLEGRO_COLOR PaletteSet::GetColour(int32_t row, int32_t colour) const {
  if (!Contains(row, colour)) return ALLEGRO_COLOR{0, 0, 0, 0};
  // Contains(row, colour) already implies Contains(row, 0), so GetRow cannot answer null here.
  return GetRow(row)[colour];
}

void PaletteSet::SetColour(int32_t row, int32_t colour, ALLEGRO_COLOR value) {
  if (!Contains(row, colour)) return;
  rows[static_cast<size_t>(row) * static_cast<size_t>(colourCount) + static_cast<size_t>(colour)] =
      value;
  // Only an accepted write moves the version, and writing the value a colour already holds still
  // takes a new one.
  version = NewVersion();
}
