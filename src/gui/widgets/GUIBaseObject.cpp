/*
 * Implements the widget base: geometry, input dispatch, buffered rendering that can skip redundant
 * redraws, border drawing and subtree search. HandleInput updates mouse-over and the border grab
 * and drag state, offers the event to the children front to back in their own coordinates, then to
 * OnInput. Render redraws a dirty buffer through Draw and DrawBorder. It first compares a
 * DrawInputs list of everything the pixels depend on with the list recorded at the last redraw,
 * and skips the redraw when the two match. A shared stamp counter marks each new drawing, so a
 * parent's description changes whenever a child's buffer does.
 */
#include "gui/widgets/GUIBaseObject.h"

#include <algorithm>
#include <cstring>

#include "core/Convert.h"
#include "core/Globals.h"
#include "core/Log.h"
#include "gui/GUIContext.h"
#include "gui/GUINameIndex.h"
#include "resources/DataLibrary.h"

namespace {

ALLEGRO_BITMAP* BitmapOf(const ImageObject* image) {
  return image != nullptr ? image->GetBitmap() : nullptr;
}

// Shared by all widgets and only ever incremented, so every drawing gets a stamp no other drawing
// has.
uint64_t gLastDrawStamp = 0;

uint64_t NewDrawStamp() { return ++gLastDrawStamp; }

// Uses the float's raw bit pattern so colours compare exactly; the 32 bits are zero-extended so
// two fit in one value.
uint64_t Bits(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace

GUIBaseObject::GUIBaseObject() { typeCode = kTypeCode; }

GUIBaseObject::~GUIBaseObject() {
  // The name index forgets the widget before anything is torn down. Children are deleted through
  // the virtual destructor, so each runs its own kind's cleanup.
  if (nameIndex != nullptr) nameIndex->Forget(this);
  buffer.reset();
  for (GUIBaseObject* child : children.Values()) delete child;
  children.Clear();
}

void GUIBaseObject::SetDimensions(int32_t x, int32_t y, int32_t w, int32_t h) {
  left = x;
  top = y;
  // Saturating sums keep the right and bottom edges within int32; for example x 10 and w 100 give
  // right 110.
  right = SaturatingAdd(x, w);
  bottom = SaturatingAdd(y, h);
  width = w;
  height = h;
  posX = x;
  posY = y;
  // Each call replaces the buffer, discarding the old drawing. When the size is refused, the new
  // buffer has no bitmap, so HasDrawableBuffer is false and Render draws nothing.
  buffer = std::make_unique<ImageObject>();
  // A side past the largest bitmap is refused as a negative one is: no bitmap, never drawn (Allegro
  // would fall back to a memory bitmap of gigabytes, redrawn every frame).
  const int32_t largest = ImageObject::LargestSide();
  if (w <= largest && h <= largest) {
    buffer->Create(w, h, &gOpenGLMode);
    sizeRefused = false;
  } else if (!sizeRefused) {
    // Once until a size fits again: a text line that keeps growing would say it every time.
    sizeRefused = true;
    LogSizeRefused(w, h, largest);
  }
  // A fresh stamp and an unknown description force the next Render to redraw instead of skipping,
  // and they change any parent's description of this child.
  drawStamp = NewDrawStamp();
  drawnFromKnown = false;
  visible = true;
  redrawEnabled = true;
  dirty = true;
}

void GUIBaseObject::LogSizeRefused(int32_t w, int32_t h, int32_t largest) const {
  Log("GUI:  Warning, widget %s of %i x %i is past the largest picture (%i), not drawn\n",
      name.c_str(), w, h, largest);
}

void GUIBaseObject::SetName(const char* entryName) {
  // The old name is kept so the index can find the entry filed under it; a null name becomes
  // empty.
  const std::string oldName = std::move(name);
  name = entryName != nullptr ? entryName : "";
  if (nameIndex != nullptr) nameIndex->Renamed(this, oldName);
}

bool GUIBaseObject::IsInside(int32_t x, int32_t y) const {
  if (parent != nullptr && !parent->mouseOver) return false;
  return left <= x && x <= right && top <= y && y <= bottom;
}

bool GUIBaseObject::IsShown() const {
  for (const GUIBaseObject* object = this; object != nullptr; object = object->parent) {
    if (!object->visible) return false;
  }
  return true;
}

void GUIBaseObject::SetBorderImages(ImageObject* corner, ImageObject* horizontal,
                                    ImageObject* vertical) {
  cornerImage = corner;
  horizontalImage = horizontal;
  verticalImage = vertical;
  if (corner != nullptr) {
    bordered = true;
    // The corner's width becomes the grab zone that GrabEdges measures from each side.
    borderWidth = corner->GetWidth();
  } else if (horizontal != nullptr || vertical != nullptr) {
    bordered = true;
  }
}

bool GUIBaseObject::HasAllBorderImages() const {
  return cornerImage != nullptr && horizontalImage != nullptr && verticalImage != nullptr;
}

void GUIBaseObject::SetParentDirty() {
  if (parent != nullptr) parent->dirty = true;
}

void GUIBaseObject::MoveBy(int32_t dx, int32_t dy) {
  // Both the position and the rectangle shift by the same amount, so width and height are
  // unchanged.
  posX = SaturatingAdd(posX, dx);
  posY = SaturatingAdd(posY, dy);
  left = SaturatingAdd(left, dx);
  top = SaturatingAdd(top, dy);
  right = SaturatingAdd(right, dx);
  bottom = SaturatingAdd(bottom, dy);
}

void GUIBaseObject::GrabEdges(GUIContext& context, int32_t x, int32_t y) {
  // Computed in 64 bits so adding or subtracting the border width to a coordinate cannot overflow.
  const int64_t b = borderWidth;
  // Each side counts as grabbed when the press lies within borderWidth of it. For example, with
  // border 8 and top 100, a press at y 105 gives 97 <= 100, so the top is grabbed.
  grabLeft = x - b <= left;
  grabTop = y - b <= top;
  grabRight = x + b >= right;
  grabBottom = y + b >= bottom;
  // Only a top grab starts a drag. Its anchor is the context's mouse position, in screen
  // coordinates, matching the coordinates the drag step carries.
  if (grabTop) {
    context.SetDraggedObject(this);
    dragging = true;
    anchorX = ToInt32(context.GetMouseX());
    anchorY = ToInt32(context.GetMouseY());
  }
  edgeGrabbed = grabLeft || grabTop || grabRight || grabBottom;
}

bool GUIBaseObject::HandleInput(GUIContext& context, int32_t event, int32_t x, int32_t y) {
  // Cleared first, so a hidden widget and a key event both leave mouse-over false.
  mouseOver = false;
  if (!visible) return false;
  if (event == kPress || event == kRelease || event == kTick) {
    // Parents handle an event before their children, so the parent's mouse-over is already current
    // here and a child outside a hovered parent is never hovered.
    mouseOver = (parent == nullptr || parent->mouseOver) && left <= x && x <= right && top <= y &&
                y <= bottom;
  }
  if (event == kPress && bordered && mouseOver) GrabEdges(context, x, y);
  if (event == kRelease) {
    // A release ends every grab wherever it happens, and hands the dragged object back only if
    // this widget held it.
    if (dragging) context.SetDraggedObject(nullptr);
    edgeGrabbed = dragging = false;
    grabLeft = grabTop = grabRight = grabBottom = false;
  }
  // For example, with anchor x 200, a drag step at x 215 moves the widget 15 right and re-anchors
  // it at 215. The step is consumed, so no child or OnInput sees it.
  if (event == kDragStep && !locked && dragging) {
    context.BringToFront(parent, this);
    MoveBy(SaturatingSubtract(x, anchorX), SaturatingSubtract(y, anchorY));
    anchorX = x;
    anchorY = y;
    return true;
  }

  // Children's rectangles are relative to this widget's position, which moves with left and top.
  const int32_t childX = SaturatingSubtract(x, posX);
  const int32_t childY = SaturatingSubtract(y, posY);
  // Every visible widget hears every tick, so hover and blinking work at any depth and a widget
  // that answers ticks starves none behind it.
  if (event == kTick) {
    bool consumed = false;
    for (GUIBaseObject* child : children.Values()) {
      // The child call sits on the left of the OR; otherwise short-circuiting would skip the
      // remaining children once one consumed the tick.
      consumed = child->HandleInput(context, event, childX, childY) || consumed;
    }
    return OnInput(context, event, x, y) || consumed;
  }
  // While an edge is grabbed, the widget keeps the events and its children get none.
  if (bordered && edgeGrabbed) return OnInput(context, event, x, y);
  for (GUIBaseObject* child : children.Values()) {
    // The first child that consumes the event stops the search, so children behind it never see
    // the event.
    if (child->HandleInput(context, event, childX, childY)) return true;
  }
  return OnInput(context, event, x, y);
}

bool GUIBaseObject::OnInput(GUIContext&, int32_t, int32_t, int32_t) { return false; }

void GUIBaseObject::EndPressInSubtree() {
  // Runs on every widget in the subtree, whether or not the release reached it.
  edgeGrabbed = dragging = false;
  grabLeft = grabTop = grabRight = grabBottom = false;
  EndPress();
  for (GUIBaseObject* child : children.Values()) child->EndPressInSubtree();
}

void GUIBaseObject::Render(const GUIContext& context, const ImageObject& parentImage) {
  if (!visible || !HasDrawableBuffer()) return;
  // RenderOnto is asked only when a redraw is due; when it draws, the buffer is neither redrawn
  // nor drawn.
  if (dirty && redrawEnabled && RenderOnto(context, parentImage)) return;
  if (dirty && redrawEnabled) {
    if (BufferIsCurrent()) {
      SkipDraw();
    } else {
      // Clears the buffer's old pixels first, so nothing from the previous drawing shows through
      // the new one.
      buffer->ClearToTransparent();
      // The OpenGL road clears without changing the target.
      buffer->SetAsTarget();
      Draw(context);
      buffer->SetAsTarget();
      DrawBorder();
      drawStamp = NewDrawStamp();
      DrawInputs inputs;
      // An unknown description sets drawnFromKnown to false, so BufferIsCurrent fails and the next
      // due redraw really draws.
      drawnFromKnown = Describe(inputs);
      drawnFrom = inputs.Values();
    }
  }
  // The buffer is drawn onto the parent's image on every Render, dirty or not.
  parentImage.SetAsTarget();
  buffer->Draw(posX, posY);
}

void GUIBaseObject::SkipRender() {
  if (visible && HasDrawableBuffer() && dirty && redrawEnabled) SkipDraw();
}

void GUIBaseObject::RenderChildren(const GUIContext& context, const ImageObject& image) {
  const std::vector<GUIBaseObject*> widgets = children.Values();
  // The list's head is front-most, so walking it in reverse draws the back first and leaves the
  // front on top.
  for (auto child = widgets.rbegin(); child != widgets.rend(); ++child) {
    (*child)->Render(context, image);
  }
}

void GUIBaseObject::SkipChildren() {
  const std::vector<GUIBaseObject*> widgets = children.Values();
  for (auto child = widgets.rbegin(); child != widgets.rend(); ++child) (*child)->SkipRender();
}

bool GUIBaseObject::DescribeDraw(DrawInputs&) const { return false; }

bool GUIBaseObject::Describe(DrawInputs& inputs) const {
  inputs.Add(uint64_t{gOpenGLMode});
  // Casting through uint32 zero-extends the value, so a negative size gives its own distinct
  // number.
  inputs.Add(static_cast<uint64_t>(static_cast<uint32_t>(width)));
  inputs.Add(static_cast<uint64_t>(static_cast<uint32_t>(height)));
  inputs.Add(uint64_t{bordered});
  if (bordered) {
    inputs.Add(cornerImage);
    inputs.Add(horizontalImage);
    inputs.Add(verticalImage);
  }
  // The list counts as usable only when the widget described its own drawing and nothing marked it
  // unknown.
  return DescribeDraw(inputs) && inputs.IsKnown();
}

bool GUIBaseObject::BufferIsCurrent() const {
  // After an unknown redraw, the buffer is never taken as current.
  if (!drawnFromKnown) return false;
  DrawInputs inputs;
  return Describe(inputs) && inputs.Values() == drawnFrom;
}

bool GUIBaseObject::DescribeChildren(DrawInputs& inputs) const {
  const std::vector<GUIBaseObject*> widgets = children.Values();
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    const GUIBaseObject* child = *it;
    inputs.Add(child);
    // A hidden child, or one without a bitmap, contributes only its pointer and 0, matching
    // RenderChildren, which draws nothing for it.
    if (!child->visible || !child->HasDrawableBuffer()) {
      inputs.Add(uint64_t{0});
      continue;
    }
    // A child that would really be redrawn has no stamp yet that describes its coming pixels, so
    // the whole list is abandoned.
    if (child->dirty && child->redrawEnabled && !child->BufferIsCurrent()) return false;
    inputs.Add(child->drawStamp);
    inputs.Add(static_cast<uint64_t>(static_cast<uint32_t>(child->posX)));
    inputs.Add(static_cast<uint64_t>(static_cast<uint32_t>(child->posY)));
    inputs.Add(static_cast<uint64_t>(static_cast<uint32_t>(child->buffer->GetDefaultFlags())));
  }
  return true;
}

void GUIBaseObject::DrawInputs::Add(ALLEGRO_COLOR colour) {
  Add(Bits(colour.r) << 32 | Bits(colour.g));
  Add(Bits(colour.b) << 32 | Bits(colour.a));
}

void GUIBaseObject::DrawInputs::Add(const std::string& text) {
  // The length comes first, so texts whose last piece is zero-padded still differ. For example,
  // "abc" gives 3, then one piece holding a, b, c and five zero bytes.
  Add(static_cast<uint64_t>(text.size()));
  for (size_t i = 0; i < text.size(); i += 8) {
    uint64_t piece = 0;
    std::memcpy(&piece, text.data() + i, std::min<size_t>(8, text.size() - i));
    Add(piece);
  }
}

void GUIBaseObject::DrawInputs::Add(const ImageObject* image) {
  Add(static_cast<const void*>(image));
  if (image == nullptr) return;
  if (image->IsPaletted()) Unknown();
  Add(static_cast<const void*>(image->GetBitmap()));
  Add(static_cast<uint64_t>(static_cast<uint32_t>(image->GetOffsetX())) << 32 |
      static_cast<uint32_t>(image->GetOffsetY()));
}

namespace {

// Copies the rows [from, to) of the strip image, tiled across [begin, end) of the target: at
// their own rows, or mirrored so that row i lands on row last - i. Along the other axis when
// `down`, where "rows" are columns.
void TileStrip(ALLEGRO_BITMAP* strip, int32_t begin, int32_t end, int32_t from, int32_t to,
               bool down, bool mirrored, int32_t last) {
  // Each piece is at most one strip long, and the last one is shorter. For example, length 32
  // across 8 to 92 draws at 8, 40 and 72 with sizes 32, 32 and 20.
  if (from >= to) return;
  const int32_t length = down ? al_get_bitmap_height(strip) : al_get_bitmap_width(strip);
  // Mirrored rows sit at the far end. For example, last 99, from 0 and to 8 give 92, and the flip
  // puts strip row 0 on row 99.
  const int32_t at = mirrored ? last + 1 - to : from;
  const int flags = mirrored ? (down ? ALLEGRO_FLIP_HORIZONTAL : ALLEGRO_FLIP_VERTICAL) : 0;
  for (int32_t p = begin; p < end; p += length) {
    const auto piece = static_cast<float>(std::min(length, end - p));
    const auto span = static_cast<float>(to - from);
    if (down) {
      al_draw_bitmap_region(strip, static_cast<float>(from), 0.0f, span, piece,
                            static_cast<float>(at), static_cast<float>(p), flags);
    } else {
      al_draw_bitmap_region(strip, 0.0f, static_cast<float>(from), piece, span,
                            static_cast<float>(p), static_cast<float>(at), flags);
    }
  }
}

// An edge image along one axis: its near side at rows 0 .. thick - 1, its far side mirrored at
// size - 1 .. size - thick. Where the two meet, the pixel is the one written last pixel by pixel
// (row i's near and far pixels in turn): the far side up to the middle, the near side beyond.
void DrawEdge(ALLEGRO_BITMAP* strip, int32_t begin, int32_t end, int32_t size, bool down) {
  const int32_t thick = down ? al_get_bitmap_width(strip) : al_get_bitmap_height(strip);
  TileStrip(strip, begin, end, 0, thick, down, false, size - 1);
  TileStrip(strip, begin, end, 0, thick, down, true, size - 1);
  // Redraws the near rows from the middle up to thick on top of the far side. For example, size 10
  // and thick 8 give near rows 0 to 7 and far rows 2 to 9, then near rows 5 to 7 again: far wins
  // rows 2 to 4, near wins 5 to 7.
  TileStrip(strip, begin, end, std::max(size - thick, (size - 1) / 2 + 1), thick, down, false,
            size - 1);
}

}  // namespace

void GUIBaseObject::DrawBorder() {
  if (!bordered || !HasDrawableBuffer()) return;
  ALLEGRO_BITMAP* target = buffer->GetBitmap();
  al_set_target_bitmap(target);
  // The border's pixels replace what lies under them, alpha included.
  ALLEGRO_STATE state;
  al_store_state(&state, ALLEGRO_STATE_BLENDER);
  al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
  const int32_t w = al_get_bitmap_width(target);
  const int32_t h = al_get_bitmap_height(target);

  // Without a corner image, the edges still start and stop 8 pixels from each end.
  int32_t cw = 8;
  int32_t ch = 8;
  if (ALLEGRO_BITMAP* corner = BitmapOf(cornerImage)) {
    cw = al_get_bitmap_width(corner);
    ch = al_get_bitmap_height(corner);
    const auto fw = static_cast<float>(cw);
    const auto fh = static_cast<float>(ch);
    const auto right = static_cast<float>(w - cw);
    const auto bottom = static_cast<float>(h - ch);
    al_draw_bitmap_region(corner, 0.0f, 0.0f, fw, fh, 0.0f, 0.0f, 0);
    // The three copies are flipped so the corners mirror the top-left one into each corner.
    al_draw_bitmap_region(corner, 0.0f, 0.0f, fw, fh, right, 0.0f, ALLEGRO_FLIP_HORIZONTAL);
    al_draw_bitmap_region(corner, 0.0f, 0.0f, fw, fh, 0.0f, bottom, ALLEGRO_FLIP_VERTICAL);
    al_draw_bitmap_region(corner, 0.0f, 0.0f, fw, fh, right, bottom,
                          ALLEGRO_FLIP_HORIZONTAL | ALLEGRO_FLIP_VERTICAL);
  }
  // The tiles of one image go to the renderer together; nothing else is drawn meanwhile.
  al_hold_bitmap_drawing(true);
  // An edge image of no width or height has nothing to tile.
  ALLEGRO_BITMAP* across = BitmapOf(horizontalImage);
  if (across != nullptr && al_get_bitmap_width(across) > 0 && al_get_bitmap_height(across) > 0) {
    // The horizontal image runs between the corners along the top, and mirrored along the bottom
    // across the full height h.
    DrawEdge(across, cw, w - cw, h, false);
  }
  ALLEGRO_BITMAP* down = BitmapOf(verticalImage);
  if (down != nullptr && al_get_bitmap_width(down) > 0 && al_get_bitmap_height(down) > 0) {
    DrawEdge(down, ch, h - ch, w, true);
  }
  al_hold_bitmap_drawing(false);
  // Restores the caller's blender, undoing the replace mode set above.
  al_restore_state(&state);
}

GUIBaseObject* GUIBaseObject::FindInSubtree(const char* wanted, int32_t wantedType) const {
  // The search is depth first: a child is checked, then its whole subtree, before the next
  // sibling.
  if (wanted == nullptr) return nullptr;
  for (GUIBaseObject* child : children.Values()) {
    if (child->Is(wanted, wantedType)) return child;
    if (GUIBaseObject* found = child->FindInSubtree(wanted, wantedType)) return found;
  }
  return nullptr;
}

ImageObject* GUIImageEntry(const char* heading, const char* name) {
  if (gDataLibrary == nullptr || name == nullptr) return nullptr;
  return gDataLibrary->GetEntry<ImageObject>("Images", "GUI", heading, name);
}
