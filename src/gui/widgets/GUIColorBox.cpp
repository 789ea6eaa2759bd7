/*
 * Fills a widget with one RGBA colour and exposes its four components by name as integer
 * properties. Drawing and the draw description both use only the low byte of each component, and
 * children are rendered over the fill.
 */
#include "gui/widgets/GUIColorBox.h"

#include <allegro5/allegro.h>

#include <cstring>

GUIColorBox::GUIColorBox() { typeCode = kTypeCode; }

void GUIColorBox::SetColorData(int32_t r, int32_t g, int32_t b, int32_t a) {
  red = r;
  green = g;
  blue = b;
  alpha = a;
}

// Names must match exactly; a null or unknown property, or any object name, yields an empty
// reference.
PropertyRef GUIColorBox::GetPropertyAddress(const char*, const char* property) {
  if (property == nullptr) return PropertyRef();
  const struct {
    const char* name;
    int32_t& field;
  } components[] = {{"Red", red}, {"Green", green}, {"Blue", blue}, {"Alpha", alpha}};
  for (const auto& component : components) {
    if (std::strcmp(component.name, property) == 0) {
      // The reference carries the widget's lifetime token, tying it to this box.
      return PropertyRef::Integer(component.field, GetLifetimeToken());
    }
  }
  return PropertyRef();
}

bool GUIColorBox::DescribeDraw(DrawInputs& inputs) const {
  // Masking keeps the description in step with what Draw shows: 300 becomes 44, as does 44.
  for (int32_t component : {red, green, blue, alpha}) inputs.Add(uint64_t{component & 0xFFu});
  return DescribeChildren(inputs);
}

void GUIColorBox::SkipDraw() { SkipChildren(); }

void GUIColorBox::Draw(const GUIContext& context) {
  const auto low = [](int32_t v) { return static_cast<unsigned char>(v & 0xFF); };
  // The whole current target is cleared to this colour, so nothing drawn before it survives.
  al_clear_to_color(al_map_rgba(low(red), low(green), low(blue), low(alpha)));
  RenderChildren(context, Buffer());
}
