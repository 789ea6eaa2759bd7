/*
 * Widget tests get a recording widget and some helpers. Pictures are drawn pixel by pixel or
 * cleared to one colour and registered under Images/GUI/Windows. A screen-sized frame is drawn
 * through the GUI manager, and mouse events are dispatched after the pointer moves.
 */
#include "support/GUIFixture.h"

#include <allegro5/allegro_primitives.h>

// Keeps every other event in the order it was heard.
std::vector<RecordingWidget::Heard> RecordingWidget::Clicks() const {
  std::vector<Heard> clicks;
  for (const Heard& h : heard) {
    if (h.event != kTick && h.event != kDragStep) clicks.push_back(h);
  }
  return clicks;
}

// Every event is recorded, whatever the answer is.
bool RecordingWidget::OnInput(GUIContext&, int32_t event, int32_t x, int32_t y) {
  heard.push_back({event, x, y});
  return answer;
}

// Fills with one colour, then draws the children over it. "dirty" is reset only when clearsDirty
// is set.
void RecordingWidget::Draw(const GUIContext& context) {
  ++draws;
  al_clear_to_color(fill.Colour());
  RenderChildren(context, Buffer());
  if (clearsDirty) dirty = false;
}

// Only "Draws" resolves, to the counter tied to the widget's lifetime token. Any other name gets
// an empty ref.
PropertyRef RecordingWidget::GetPropertyAddress(const char*, const char* property) {
  if (std::string(property) == "Draws") return PropertyRef::Integer(draws, GetLifetimeToken());
  return PropertyRef();
}

GUIFixture::GUIFixture(const std::vector<std::string_view>& more)
    : startup({"data library", "GUI manager"}, more) {
  al_init_primitives_addon();
  library->AddSection("Images");
  library->AddCatalogue("Images", "GUI");
  library->AddHeading("Images", "GUI", "Windows");
}

// Tears down in a fixed order: the GUI manager, then the frame, then the data library, and finally
// the drawing target is unset.
GUIFixture::~GUIFixture() {
  startup.Destroy<gGUIManager>();
  frame.Destroy();
  startup.Destroy<gDataLibrary>();
  al_set_target_bitmap(nullptr);
}

ImageObject* GUIFixture::Picture(const char* name, int w, int h, Rgba (*pattern)(int x, int y)) {
  auto image = new ImageObject();
  image->Create(w, h, &gOpenGLMode);
  // The image becomes the target so that al_put_pixel writes into it.
  image->SetAsTarget();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) al_put_pixel(x, y, pattern(x, y).Colour());
  }
  library->Register("Images", "GUI", "Windows", name, image);
  return image;
}

ImageObject* GUIFixture::SolidPicture(const char* name, int w, int h, Rgba colour) {
  auto image = new ImageObject();
  image->Create(w, h, &gOpenGLMode);
  image->ClearToColor(colour.r, colour.g, colour.b, colour.a);
  library->Register("Images", "GUI", "Windows", name, image);
  return image;
}

ALLEGRO_BITMAP* GUIFixture::DrawFrame() {
  // Created on the first call at the screen size of that moment, then reused.
  if (frame.GetBitmap() == nullptr) frame.Create(gScreenWidth, gScreenHeight, &gOpenGLMode);
  gui->Draw(frame);
  return frame.GetBitmap();
}

// The position is set first so that the dispatched event sees the new coordinates.
bool GUIFixture::Mouse(int32_t event, float x, float y) {
  gui->SetMousePosition(x, y);
  return gui->DispatchMouse(event);
}
