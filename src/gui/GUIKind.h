#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

class GUIBaseObject;
struct ScriptFamily;

// One kind of GUI object: the one list from which GUIOL_AddObject's names, the GUI's rows of the
// program's script families and the robustness sweep's widgets are all taken. A new widget kind is
// one row here.
struct GUIKind {
  // The name GUIOL_AddObject takes; none for a kind that scripts do not add.
  const char* name;
  // The code its objects carry (3000 to 3999).
  int32_t typeCode;
  // A new object of the kind; none where name is none.
  std::unique_ptr<GUIBaseObject> (*create)();
  // The family of the script functions that act on it; none for a kind without functions. A family
  // that serves several kinds is listed once, at its first row.
  const ScriptFamily* family;
  // The robustness seed: the prefixes of the family's functions that the robustness sweep runs with
  // an object of this kind active.
  std::array<const char*, 2> sweptPrefixes;
};

// Every kind, in the order of their families' registration.
std::span<const GUIKind> GUIKinds();

// A new widget of the kind named exactly; none for any other name.
std::unique_ptr<GUIBaseObject> CreateGUIObject(std::string_view typeName);
