/*
 * Sets up widget tests on top of LuaFixture. The constructor starts the four managers by their
 * start-up rows, fills the data library with the image headings and the built-in system font, and
 * seeds the Lua global ran. The destructor tears the managers down in reverse row order. Helpers
 * register solid images, feed mouse events through the GUI manager, and read pixels from a drawn
 * frame or from a widget's buffer.
 */
#include "support/WidgetFixture.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

WidgetFixture::WidgetFixture(const std::vector<std::string_view>& more)
    : LuaFixture({"data library", "property router", "keyboard manager", "GUI manager"}, more) {
  al_init_primitives_addon();
  al_init_font_addon();
  library->AddSection("Images");
  library->AddCatalogue("Images", "GUI");
  library->AddHeading("Images", "GUI", "Buttons");
  library->AddHeading("Images", "GUI", "Misc");
  library->AddSection("Fonts");
  library->AddCatalogue("Fonts", "General");
  library->AddHeading("Fonts", "General", "System");
  library->Register("Fonts", "General", "System", "SystemFont", al_create_builtin_font());
  // ran must be a string before any recording script runs, because Lua's .. operator fails on nil.
  Run("ran = ''");
}

WidgetFixture::~WidgetFixture() {
  startup.Destroy<gGUIManager>();
  frame.Destroy();
  startup.Destroy<gKeyboardManager>();
  startup.Destroy<gPropertyManager>();
  startup.Destroy<gDataLibrary>();
  al_set_target_bitmap(nullptr);
}

ImageObject* WidgetFixture::Solid(const char* heading, const char* name, int w, int h,
                                  Rgba colour) {
  auto* image = new ImageObject();
  image->Create(w, h, &gOpenGLMode);
  image->ClearToColor(colour.r, colour.g, colour.b, colour.a);
  library->Register("Images", "GUI", heading, name, image);
  return image;
}

bool WidgetFixture::Mouse(int32_t event, float x, float y) {
  gui->SetMousePosition(x, y);
  return gui->DispatchMouse(event);
}

bool WidgetFixture::Click(float x, float y) {
  // Both events are sent before && is applied, so a release follows even a press the GUI did not
  // handle.
  const bool pressed = Mouse(GUIBaseObject::kPress, x, y);
  const bool released = Mouse(GUIBaseObject::kRelease, x, y);
  return pressed && released;
}

Rgba WidgetFixture::FramePixel(int x, int y) {
  if (frame.GetBitmap() == nullptr) frame.Create(gScreenWidth, gScreenHeight, &gOpenGLMode);
  gui->Draw(frame);
  return PixelAt(frame.GetBitmap(), x, y);
}

Rgba WidgetFixture::BufferPixel(const GUIBaseObject& widget, int x, int y) {
  return PixelAt(widget.GetBuffer()->GetBitmap(), x, y);
}

void WidgetFixture::WriteRecordingScript(const std::string& file) {
  WriteScript(file, "ran = ran .. '" + file + ":' .. GetScriptCode() .. ' '\n");
}
