/*
 * Owns the scenery objects in a named list. SpawnObject allocates them, Update deletes those that
 * report themselves gone, and the destructor deletes the rest. The most recently spawned object is
 * the active one, cleared when it is deleted. Draw fills the target when enabled, recomputes the
 * drawing offset from the fixed offset and the camera, and then draws the objects in list order.
 * The two fixed-offset fields can also be reached by name through the property table.
 */
#include "world/BackgroundManager.h"

#include <algorithm>
#include <cstring>

#include "core/Convert.h"
#include "core/Globals.h"
#include "core/Log.h"
#include "core/script/ScriptCall.h"
#include "resources/DataLibrary.h"
#include "resources/ImageObject.h"
#include "world/BackgroundObject.h"
#include "world/BackgroundScript.h"
#include "world/Camera.h"

// Binds the property names to the integer members that GetPropertyAddress hands out; the entries
// must match the declared size of 2.
const PropertyField<BackgroundManager> BackgroundManager::kFields[2] = {
    FieldOf<&BackgroundManager::fixedOffsetX, PropertyRef::Integer>("FixedOffsetX"),
    FieldOf<&BackgroundManager::fixedOffsetY, PropertyRef::Integer>("FixedOffsetY"),
};

// The fill colour is opaque black until SetFillColor, and it goes unused while fill is false.
BackgroundManager::BackgroundManager() : fillColor(al_map_rgba(0, 0, 0, 255)) {
  RegisterWithLuaManager(kBackgroundFamily);
}

BackgroundManager::~BackgroundManager() {
  // Each object was allocated by SpawnObject and is deleted either here or in Update.
  for (BackgroundObject* object : objects.Values()) delete object;
  objects.Clear();
}

BackgroundObject* BackgroundManager::SpawnObject(const char* name, const char* imageName, int32_t x,
                                                 int32_t y, float scrollX, float scrollY,
                                                 int32_t flags) {
  // A null library makes spawning a no-op, just as a null name does.
  if (name == nullptr || imageName == nullptr || gDataLibrary == nullptr) return nullptr;
  ImageObject* image =
      gDataLibrary->GetEntry<ImageObject>("Images", "Background", "Scenery", imageName);
  if (image == nullptr) return nullptr;
  auto* object = new BackgroundObject();
  object->SetImage(image);
  object->SetPosition(x, y);
  object->SetDrawFlags(flags);
  object->SetScroll(scrollX, scrollY);
  // AddTail puts the object last, so it draws over every earlier one.
  objects.AddTail(name, object);
  active = object;
  return object;
}

void BackgroundManager::SetFillColor(int32_t r, int32_t g, int32_t b) {
  fill = true;
  // Each component keeps only its low 8 bits after the cast: 300 becomes 44, and -1 becomes 255.
  fillColor = al_map_rgba(static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                          static_cast<unsigned char>(b), 255);
}

void BackgroundManager::Update() {
  for (BackgroundObject* object : objects.Values()) {
    object->Update();
    if (!object->IsGone()) continue;
    // Clearing active before the delete keeps GetActiveObject from answering a freed object.
    if (object == active) active = nullptr;
    objects.RemovePointer(object);
    delete object;
  }
}

void BackgroundManager::Draw(ImageObject* target, Camera* camera) {
  if (target == nullptr || camera == nullptr) return;
  // The caller has made the target current already; made sure of here, since a fill clears
  // whatever is current.
  target->SetAsTarget();
  if (fill) al_clear_to_color(fillColor);
  // The offsets are recomputed on every draw, so GetOffsetX and GetOffsetY answer those of the
  // last Draw: a fixed offset of 10 with view X 200 gives 210.
  offsetX = SaturatingAdd(fixedOffsetX, camera->GetViewX());
  offsetY = SaturatingAdd(fixedOffsetY, camera->GetViewY());
  for (BackgroundObject* object : objects.Values()) object->Draw(offsetX);
}

PropertyRef BackgroundManager::GetPropertyAddress(const char* object, const char* property) {
  // Only the "Base" object is served; any other name answers an empty reference without logging.
  if (object == nullptr || property == nullptr || std::strcmp(object, "Base") != 0) {
    return PropertyRef();
  }
  PropertyRef field = AnswerFromFields(kFields, *this, property, lifetime.Token());
  // A kNone result means the name matched neither field.
  if (field.GetType() != PropertyRef::kNone) return field;
  Log("Warning:  Property %s not found in BackgroundManager\n", property);
  return PropertyRef();
}

BackgroundObject* BackgroundManager::GetObjectAt(int32_t index) const {
  return objects.GetAt(index);
}
