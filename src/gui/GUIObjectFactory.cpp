/*
 * Maps a widget type name to a new widget. A constant table pairs each name with a function that
 * default-constructs one widget type. CreateGUIObject scans that table in order and builds the
 * first entry whose name matches, or answers null. The caller owns whatever comes back.
 */
#include "gui/GUIObjectFactory.h"

#include "gui/GUIBaseObject.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckBox.h"
#include "gui/GUIColorBox.h"
#include "gui/GUIDropMenu.h"
#include "gui/GUIEnvironmentWindow.h"
#include "gui/GUIImage.h"
#include "gui/GUIInputTextBox.h"
#include "gui/GUIList.h"
#include "gui/GUIResizeWindow.h"
#include "gui/GUIScrollBar.h"
#include "gui/GUIScrollableWindow.h"
#include "gui/GUISmartImage.h"
#include "gui/GUISmartTextLine.h"
#include "gui/GUITextLine.h"
#include "gui/GUIWindow.h"

namespace {

// The widget types that scripts name to GUIOL_AddObject, in the order the names are compared.
struct GUIObjectType {
  const char* name;
  std::unique_ptr<GUIBaseObject> (*create)();
};

template <class Widget>
std::unique_ptr<GUIBaseObject> Make() {
  return std::make_unique<Widget>();
}

// Script names need not match class names: "GUISmartText" builds a GUISmartTextLine and
// "GUIInputBox" builds a GUIInputTextBox.
constexpr GUIObjectType kTypes[] = {
    {"GUISmartText", &Make<GUISmartTextLine>},
    {"GUITextLine", &Make<GUITextLine>},
    {"GUIButton", &Make<GUIButton>},
    {"GUISmartImage", &Make<GUISmartImage>},
    {"GUIScrollBar", &Make<GUIScrollBar>},
    {"GUICheckBox", &Make<GUICheckBox>},
    {"GUIImage", &Make<GUIImage>},
    {"GUIColorBox", &Make<GUIColorBox>},
    {"GUIInputBox", &Make<GUIInputTextBox>},
    {"GUIWindow", &Make<GUIWindow>},
    {"GUIScrollableWindow", &Make<GUIScrollableWindow>},
    {"GUIResizeWindow", &Make<GUIResizeWindow>},
    {"GUIEnvironmentWindow", &Make<GUIEnvironmentWindow>},
    {"GUIList", &Make<GUIList>},
    {"GUIDropMenu", &Make<GUIDropMenu>},
};

}  // namespace

std::unique_ptr<GUIBaseObject> CreateGUIObject(std::string_view typeName) {
  for (const GUIObjectType& type : kTypes) {
    // The name is compared as a string_view over its full length and case, so "GUIButton " or
    // "guibutton" matches nothing.
    if (type.name == typeName) return type.create();
  }
  // Reached for any unknown name, the empty one included.
  return nullptr;
}
