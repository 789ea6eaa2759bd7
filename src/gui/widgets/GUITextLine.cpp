/*
 * Keeps one line of text with its length and drawing flags. SetString and Append store text and
 * mark the line and its parent dirty; auto-size resizes on a change of length. DescribeDraw lists
 * the font, colour, presence flag and text so changes can be detected, and Draw paints the text
 * and then the children.
 */
#include "gui/widgets/GUITextLine.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "core/Globals.h"
#include "core/Log.h"
#include "resources/DataLibrary.h"

namespace {

int32_t LengthOf(size_t size) {
  // Sizes past the int32 maximum are held at it rather than wrapping negative.
  return static_cast<int32_t>(std::min<size_t>(size, std::numeric_limits<int32_t>::max()));
}

// 10 pixels per character, held at the int32 limit.
int32_t WidthFor(int32_t characters) {
  return static_cast<int32_t>(
      std::min<int64_t>(int64_t{characters} * 10, std::numeric_limits<int32_t>::max()));
}

}  // namespace

GUITextLine::GUITextLine() : colour(al_map_rgb(255, 255, 255)) {
  typeCode = kTypeCode;
  if (gDataLibrary != nullptr) {
    font = gDataLibrary->GetEntry<ALLEGRO_FONT>("Fonts", "General", "System", "SystemFont");
  }
}

void GUITextLine::SetString(const char* newText) {
  // Without a font (none found at construction, or no data library) the text is not stored at all.
  if (font == nullptr) return;
  StoreText(newText != nullptr ? newText : "");
}

void GUITextLine::StoreText(std::string_view newText) {
  previousLength = length;
  text.assign(newText);
  hasText = true;
  length = LengthOf(text.size());
  Touch();
  // The size goes by length in bytes: a 5-byte text becomes 50 by 16. Resizing only when the
  // length changes means a same-length edit never touches the dimensions.
  if (autoSize && length != previousLength) SetDimensions(left, top, WidthFor(length), 16);
}

void GUITextLine::LogSizeRefused(int32_t w, int32_t h, int32_t largest) const {
  if (!autoSize || h != 16 || w != WidthFor(length)) {
    GUIBaseObject::LogSizeRefused(w, h, largest);
    return;
  }
  Log("GUI:  Warning, text line %s of %i characters is too long for a picture (%i pixels), not "
      "drawn\n",
      GetName().c_str(), length, largest);
}

void GUITextLine::Append(const char* more) {
  if (more == nullptr) return;
  text.append(more);
  hasText = true;
  length = LengthOf(text.size());
  Touch();
}

void GUITextLine::Clear() {
  text.clear();
  hasText = false;
  length = 0;
  Touch();
}

void GUITextLine::Touch() {
  SetDirty();
  SetParentDirty();
}

bool GUITextLine::DescribeDraw(DrawInputs& inputs) const {
  inputs.Add(font);
  inputs.Add(colour);
  inputs.Add(uint64_t{hasText});
  inputs.Add(text);
  return DescribeChildren(inputs);
}

void GUITextLine::SkipDraw() {
  SkipChildren();
  dirty = false;
}

void GUITextLine::Draw(const GUIContext& context) {
  if (font != nullptr && hasText) al_draw_text(font, colour, 0, 0, 0, text.c_str());
  RenderChildren(context, Buffer());
  dirty = false;
}
