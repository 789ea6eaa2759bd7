// The GUI manager's script functions (selecting the active list and object, adding widgets) and
// those every widget takes. Each widget kind's own are in its binding file.

#include "gui/GUIScript.h"

#include <memory>

#include "core/Globals.h"
#include "core/Log.h"
#include "core/script/ScriptCall.h"
#include "gui/GUIKind.h"
#include "gui/GUIManager.h"
#include "gui/widgets/GUIBaseObject.h"
#include "gui/widgets/GUIWidgetScript.h"
#include "resources/DataLibrary.h"
#include "resources/ImageObject.h"

namespace {

// The GUI manager's.

int HideAllObjects(lua_State* state) {
  ScriptCall call(state, "GUI HideAllObjects");
  // Nothing is hidden when Begin answers null.
  if (GUIManager* gui = call.Begin(Arity::Any(), gGUIManager)) gui->HideAllObjects();
  return 0;
}

int SetActiveObject(lua_State* state) {
  ScriptCall call(state, "GUI SetActiveObject");
  const char* name;
  // Begin checks for exactly one argument and reads it into name.
  GUIManager* gui = call.Begin(1, gGUIManager, name);
  if (gui == nullptr) return 0;
  // Object names are looked up within the active list, so without one this fails outright instead
  // of warning.
  if (gui->GetActiveList() == nullptr) return call.Fail("Active Object List was not set");
  // A name that is not found only warns, and the call still returns no values.
  if (!gui->SetActiveObjectByName(name)) call.Warn("Object %s not found", name);
  return 0;
}

int SetActiveObjectList(lua_State* state) {
  ScriptCall call(state, "GUI SetActiveObjectList");
  const char* name;
  GUIManager* gui = call.Begin(1, gGUIManager, name);
  // A missing list owner is only a warning.
  if (gui != nullptr && !gui->SetActiveObjectList(name)) {
    call.Warn("list owner %s not found", name);
  }
  return 0;
}

int AddObject(lua_State* state) {
  ScriptCall call(state, "GUIOL AddObject",
                  "GUIOL AddObject:  Failed, not enough args to determine type\n");
  const char* name;
  const char* typeName;
  // At least two arguments: the object's name first, then its type name. Any further ones are
  // ignored here.
  GUIManager* gui = call.Begin(Arity::AtLeast(2), gGUIManager, name, typeName);
  if (gui == nullptr) return 0;
  // Checked before anything is built, so no widget is made that no list could take.
  if (gui->GetActiveList() == nullptr) {
    Log("GUIOL AddObject: Failed, Active Object List not set\n");
    return 0;
  }
  // The type name must match the factory table exactly, e.g. "GUIInputBox" and not
  // "GUIInputTextBox".
  std::unique_ptr<GUIBaseObject> object = CreateGUIObject(typeName);
  // An unknown type fails before the active list is touched.
  if (object == nullptr) return call.Fail("could not discern type %s", typeName);
  // AddToActiveList takes a raw pointer. Ownership passes to it only after both the list and the
  // type have checked out, so every earlier return frees nothing.
  gui->AddToActiveList(name, object.release());
  return 0;
}

int SetActiveObjectAndListFromBase(lua_State* state) {
  ScriptCall call(state, "GUI SetActiveObjectAndListFromBase");
  const char* name;
  GUIManager* gui = call.Begin(1, gGUIManager, name);
  if (gui != nullptr && !gui->SetActiveObjectAndListFromBase(name)) {
    call.Warn("object %s not found", name);
  }
  return 0;
}

// Those every widget takes.

int Show(lua_State* state) {
  ScriptCall call(state, "GUIG Show");
  // BeginWidget with AnyWidget takes the active object whatever its kind. Without one, nothing is
  // shown.
  if (GUIBaseObject* object = BeginWidget<AnyWidget>(call, Arity::Any())) object->Show();
  return 0;
}

int Hide(lua_State* state) {
  ScriptCall call(state, "GUIG Hide");
  if (GUIBaseObject* object = BeginWidget<AnyWidget>(call, Arity::Any())) object->Hide();
  return 0;
}

int Flip(lua_State* state) {
  ScriptCall call(state, "GUIG Flip");
  if (GUIBaseObject* object = BeginWidget<AnyWidget>(call, Arity::Any())) object->Flip();
  return 0;
}

int SetLock(lua_State* state) {
  ScriptCall call(state, "GUIG SetLock");
  if (GUIBaseObject* object = BeginWidget<AnyWidget>(call, Arity::Any())) {
    // The lock is argument 1, read as an integer.
    object->SetLock(call.Integer(1));
  }
  return 0;
}

int SetDimensions(lua_State* state) {
  ScriptCall call(state, "GUIG SetDimensions");
  // The same template serves the windows' own dimension functions, each with its own widget kind.
  return SetDimensions<AnyWidget>(call);
}

// Border images come from Images/GUI/Windows. Without a data library every look-up answers null.
ImageObject* WindowImage(const char* name) {
  return gDataLibrary != nullptr
             ? gDataLibrary->GetEntry<ImageObject>("Images", "GUI", "Windows", name)
             : nullptr;
}

int SetBorderImages(lua_State* state) {
  ScriptCall call(state, "GUIG SetBorderImages");
  const char* cornerName;
  const char* horizontalName;
  const char* verticalName;
  // All three names are checked before any image is looked up.
  GUIBaseObject* object = BeginWidget<AnyWidget>(call, 3, cornerName, horizontalName, verticalName);
  if (object == nullptr) return 0;
  // One look-up per statement: the library's warnings come out in the arguments' order.
  ImageObject* corner = WindowImage(cornerName);
  ImageObject* horizontal = WindowImage(horizontalName);
  ImageObject* vertical = WindowImage(verticalName);
  // An image that was not found is passed on as null.
  object->SetBorderImages(corner, horizontal, vertical);
  return 0;
}

// The names scripts call, each paired with its handler. "GUI_" and "GUIOL_" act on the manager,
// and "GUIG_" acts on the active widget.
const ScriptFunction kGUIFunctions[] = {
    ScriptEntry<HideAllObjects>("GUI_HideAllObjects"),
    ScriptEntry<SetActiveObject>("GUI_SetActiveObject"),
    ScriptEntry<SetActiveObjectList>("GUI_SetActiveObjectList"),
    ScriptEntry<AddObject>("GUIOL_AddObject"),
    ScriptEntry<SetActiveObjectAndListFromBase>("GUI_SetActiveObjectAndListFromBase"),
    ScriptEntry<Show>("GUIG_Show"),
    ScriptEntry<Hide>("GUIG_Hide"),
    ScriptEntry<Flip>("GUIG_Flip"),
    ScriptEntry<SetLock>("GUIG_SetLock"),
    ScriptEntry<SetDimensions>("GUIG_SetDimensions"),
    ScriptEntry<SetBorderImages>("GUIG_SetBorderImages"),
};

}  // namespace

const ScriptFamily kGUIFamily = {"GUI", ScriptTiming::WithLuaManager, kGUIFunctions};
