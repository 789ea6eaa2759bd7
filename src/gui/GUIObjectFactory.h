#pragma once

#include <memory>
#include <string_view>

class GUIBaseObject;

// A new widget of the type named exactly; none for any other name.
std::unique_ptr<GUIBaseObject> CreateGUIObject(std::string_view typeName);
