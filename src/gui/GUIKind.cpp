/*
 * Holds the table of every GUI object kind and builds widgets from it by name. Each row ties a
 * script-facing name, a type code, a factory, a script family and the robustness sweep's prefixes.
 * Rows without a name cannot be created by name and contribute only their family. CreateGUIObject
 * scans the rows in order and returns a new widget from the first row whose name matches exactly.
 */
#include "gui/GUIKind.h"

#include "gui/GUIManager.h"
#include "gui/GUIScript.h"
#include "gui/dialogue/DialogueScript.h"
#include "gui/dialogue/GUIDialogueManager.h"
#include "gui/widgets/GUIBaseObject.h"
#include "gui/widgets/GUIButton.h"
#include "gui/widgets/GUIButtonScript.h"
#include "gui/widgets/GUICheckBox.h"
#include "gui/widgets/GUICheckBoxScript.h"
#include "gui/widgets/GUIColorBox.h"
#include "gui/widgets/GUIColorBoxScript.h"
#include "gui/widgets/GUIDropMenu.h"
#include "gui/widgets/GUIDropMenuScript.h"
#include "gui/widgets/GUIEnvironmentWindow.h"
#include "gui/widgets/GUIImage.h"
#include "gui/widgets/GUIImageScript.h"
#include "gui/widgets/GUIInputTextBox.h"
#include "gui/widgets/GUIList.h"
#include "gui/widgets/GUIListScript.h"
#include "gui/widgets/GUIResizeWindow.h"
#include "gui/widgets/GUIScrollBar.h"
#include "gui/widgets/GUIScrollBarScript.h"
#include "gui/widgets/GUIScrollableWindow.h"
#include "gui/widgets/GUISmartImage.h"
#include "gui/widgets/GUISmartTextLine.h"
#include "gui/widgets/GUITextLine.h"
#include "gui/widgets/GUITextLineScript.h"
#include "gui/widgets/GUIWindow.h"
#include "gui/widgets/GUIWindowScript.h"

namespace {

// Builds a row for Widget from its kTypeCode and a captureless lambda, which converts to the plain
// create pointer and makes a default-constructed Widget. It takes up to two prefixes; any not
// given stay null.
template <class Widget>
constexpr GUIKind Kind(const char* name, const ScriptFamily* family,
                       std::array<const char*, 2> sweptPrefixes = {}) {
  return {name, Widget::kTypeCode,
          []() -> std::unique_ptr<GUIBaseObject> { return std::make_unique<Widget>(); }, family,
          sweptPrefixes};
}

// Several kinds share one family: the two images, the three text lines and the three windows. The
// plain text line sweeps no prefix, the input box sweeps "GUIT_" as well as its own, and the
// environment window has neither a family nor prefixes.
constexpr GUIKind kKinds[] = {
    // The dialogue window, made once at start-up, and the functions every object takes.
    {nullptr, GUIDialogueManager::kTypeCode, nullptr, &kDialogueFamily, {}},
    {nullptr, GUIBaseObject::kTypeCode, nullptr, &kGUIFamily, {}},
    Kind<GUIButton>("GUIButton", &kGUIButtonFamily, {"GUIB_"}),
    Kind<GUICheckBox>("GUICheckBox", &kGUICheckBoxFamily, {"GUICB_"}),
    Kind<GUIDropMenu>("GUIDropMenu", &kGUIDropMenuFamily, {"GUIDM_"}),
    Kind<GUIColorBox>("GUIColorBox", &kGUIColorBoxFamily, {"GUIColB_"}),
    Kind<GUIImage>("GUIImage", &kGUIImageFamily, {"GUII_"}),
    Kind<GUISmartImage>("GUISmartImage", &kGUIImageFamily, {"GUISI_"}),
    Kind<GUIList>("GUIList", &kGUIListFamily, {"GUIL_"}),
    Kind<GUIScrollBar>("GUIScrollBar", &kGUIScrollBarFamily, {"GUISB_"}),
    // "GUIT_" takes every text line; the input box's limit is the part worth attacking.
    Kind<GUITextLine>("GUITextLine", &kGUITextLineFamily),
    Kind<GUIInputTextBox>("GUIInputBox", &kGUITextLineFamily, {"GUIITB_", "GUIT_"}),
    Kind<GUISmartTextLine>("GUISmartText", &kGUITextLineFamily, {"GUISTL_"}),
    Kind<GUIWindow>("GUIWindow", &kGUIWindowFamily, {"GUIW_"}),
    Kind<GUIScrollableWindow>("GUIScrollableWindow", &kGUIWindowFamily, {"GUISW_"}),
    Kind<GUIResizeWindow>("GUIResizeWindow", &kGUIWindowFamily, {"GUIRSW_"}),
    Kind<GUIEnvironmentWindow>("GUIEnvironmentWindow", nullptr),
};

}  // namespace

std::span<const GUIKind> GUIKinds() { return kKinds; }

std::unique_ptr<GUIBaseObject> CreateGUIObject(std::string_view typeName) {
  for (const GUIKind& kind : kKinds) {
    // Rows with a null name are skipped before the comparison, which would otherwise build a
    // string_view from a null pointer.
    if (kind.name != nullptr && kind.name == typeName) return kind.create();
  }
  // Any name that is not in the table gives null.
  return nullptr;
}
