// The windows' script functions: the resizable window's ("GUIRSW_"), the scrollable window's
// ("GUISW_") and the plain window's ("GUIW_").

#include "gui/widgets/GUIWindowScript.h"

#include "core/script/ScriptCall.h"
#include "gui/widgets/GUIResizeWindow.h"
#include "gui/widgets/GUIScrollableWindow.h"
#include "gui/widgets/GUIWidgetScript.h"
#include "gui/widgets/GUIWindow.h"

namespace {

// These are the failure lines each kind's functions log when the active object's type code is not
// exactly that class's.
constexpr char kNotAWindow[] = "Active Object is not a GUIWindow";
constexpr char kNotAScrollableWindow[] = "Active Object is not a GUIScrollableWindow";
constexpr char kNotAResizeWindow[] = "Active Object is not a GUIResizeWindow";
using Window = WidgetKind<GUIWindow, kNotAWindow>;
using Scrollable = WidgetKind<GUIScrollableWindow, kNotAScrollableWindow>;
using Resize = WidgetKind<GUIResizeWindow, kNotAResizeWindow>;

// What the resizable and the scrollable window share.
template <class Kind>
int SetPictureDimensions(ScriptCall& call) {
  // Passes four integers in order to the window's SetPictureDimensions; Kind picks which window
  // class must be active.
  if (typename Kind::Widget* window = BeginWidget<Kind>(call, 4)) {
    window->SetPictureDimensions(call.Integer(1), call.Integer(2), call.Integer(3),
                                 call.Integer(4));
  }
  return 0;
}

template <class Kind>
int SetBorderWidth(ScriptCall& call) {
  // Takes one integer, the border width; a wrong active type logs the kind's own line and changes
  // nothing.
  if (typename Kind::Widget* window = BeginWidget<Kind>(call, 1)) {
    window->SetBorderWidth(call.Integer(1));
  }
  return 0;
}

int RswSetBackgroundPic(lua_State* state) {
  ScriptCall call(state, "GUIRSW SetBackgroundPic");
  const char* name;
  // The name is filled from the single text argument. The resizable window's method is
  // SetBackgroundPic, the scrollable one's setBackgroundPic.
  if (GUIResizeWindow* window = BeginWidget<Resize>(call, 1, name)) {
    window->SetBackgroundPic(name);
  }
  return 0;
}

int RswSetWindowDimensions(lua_State* state) {
  ScriptCall call(state, "GUIRSW SetWindowDimensions");
  // The shared SetDimensions template checks for the resizable window and passes four integers to
  // its SetDimensions.
  return SetDimensions<Resize>(call);
}

int RswSetPictureDimensions(lua_State* state) {
  ScriptCall call(state, "GUIRSW SetPictureDimensions");
  return SetPictureDimensions<Resize>(call);
}

// Each Rsw and Sw pair differs only in its log name and the Kind it passes to the shared template.
int RswSetWindowBorderWidth(lua_State* state) {
  ScriptCall call(state, "GUIRSW SetWindowBorderWidth");
  return SetBorderWidth<Resize>(call);
}

int SwSetBackgroundPic(lua_State* state) {
  ScriptCall call(state, "GUISW SetBackgroundPic");
  const char* name;
  if (GUIScrollableWindow* window = BeginWidget<Scrollable>(call, 1, name)) {
    // A name not found in the data library logs a line and leaves the window without a picture.
    window->setBackgroundPic(name);
  }
  return 0;
}

// The scrollable window's lines spell "Dimentions".
int SwSetWindowDimensions(lua_State* state) {
  ScriptCall call(state, "GUISW SetWindowDimentions");
  return SetDimensions<Scrollable>(call);
}

int SwSetPictureDimensions(lua_State* state) {
  ScriptCall call(state, "GUISW SetPictureDimentions");
  return SetPictureDimensions<Scrollable>(call);
}

int SwSetWindowBorderWidth(lua_State* state) {
  ScriptCall call(state, "GUISW SetWindowBorderWidth");
  return SetBorderWidth<Scrollable>(call);
}

int SetBackgroundColor(lua_State* state) {
  ScriptCall call(state, "GUIW SetBackgroundColor");
  // Takes three integers for red, green and blue; the window clamps each to 0 to 255.
  if (GUIWindow* window = BeginWidget<Window>(call, 3)) {
    window->SetBackgroundColor(call.Integer(1), call.Integer(2), call.Integer(3));
  }
  return 0;
}

// Each entry pairs a Lua name with its binding; the prefix names the widget kind whose type that
// binding checks.
const ScriptFunction kWindowFunctions[] = {
    ScriptEntry<RswSetBackgroundPic>("GUIRSW_SetBackgroundPic"),
    ScriptEntry<RswSetWindowDimensions>("GUIRSW_SetWindowDimensions"),
    ScriptEntry<RswSetPictureDimensions>("GUIRSW_SetPictureDimensions"),
    ScriptEntry<RswSetWindowBorderWidth>("GUIRSW_SetWindowBorderWidth"),
    ScriptEntry<SwSetBackgroundPic>("GUISW_SetBackgroundPic"),
    ScriptEntry<SwSetWindowDimensions>("GUISW_SetWindowDimensions"),
    ScriptEntry<SwSetPictureDimensions>("GUISW_SetPictureDimensions"),
    ScriptEntry<SwSetWindowBorderWidth>("GUISW_SetWindowBorderWidth"),
    ScriptEntry<SetBackgroundColor>("GUIW_SetBackgroundColor"),
};

}  // namespace

const ScriptFamily kGUIWindowFamily = {"GUIWindows", ScriptTiming::WithLuaManager,
                                       kWindowFunctions};
