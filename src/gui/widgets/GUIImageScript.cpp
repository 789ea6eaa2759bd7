// The images' script functions: the plain image's ("GUII_") and the smart image's ("GUISI_").

#include "gui/widgets/GUIImageScript.h"

#include "core/script/ScriptCall.h"
#include "gui/widgets/GUIImage.h"
#include "gui/widgets/GUISmartImage.h"
#include "gui/widgets/GUIWidgetScript.h"

namespace {

constexpr char kNotAnImage[] = "Active Object is not a GUIImage";
constexpr char kNotASmartImage[] = "Active Object is not a SmartImage";
using Image = WidgetKind<GUIImage, kNotAnImage>;
using SmartImage = WidgetKind<GUISmartImage, kNotASmartImage>;

int SetImage(lua_State* state) {
  // One blank after the colon in every line of its own.
  ScriptCall call(state, "GUII SetImage", nullptr, ScriptCall::kOneBlank);
  const char* name;
  if (GUIImage* image = BeginWidget<Image>(call, 1, name)) image->SetImage(name);
  return 0;
}

int SetSmartImage(lua_State* state) {
  ScriptCall call(state, "GUISI SetImage");
  const char* owner;
  const char* object;
  const char* property;
  if (GUISmartImage* image = BeginWidget<SmartImage>(call, 3, owner, object, property)) {
    image->SetImage(owner, object, property);
  }
  return 0;
}

const ScriptFunction kImageFunctions[] = {
    ScriptEntry<SetImage>("GUII_SetImage"),
    ScriptEntry<SetSmartImage>("GUISI_SetImage"),
};

}  // namespace

const ScriptFamily kGUIImageFamily = {"GUIImages", ScriptTiming::WithLuaManager, kImageFunctions};
