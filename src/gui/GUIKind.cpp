#include "gui/GUIKind.h"

#include "gui/DialogueScript.h"
#include "gui/GUIBaseObject.h"
#include "gui/GUIButton.h"
#include "gui/GUIButtonScript.h"
#include "gui/GUICheckBox.h"
#include "gui/GUICheckBoxScript.h"
#include "gui/GUIColorBox.h"
#include "gui/GUIColorBoxScript.h"
#include "gui/GUIDialogueManager.h"
#include "gui/GUIDropMenu.h"
#include "gui/GUIDropMenuScript.h"
#include "gui/GUIEnvironmentWindow.h"
#include "gui/GUIImage.h"
#include "gui/GUIImageScript.h"
#include "gui/GUIInputTextBox.h"
#include "gui/GUIList.h"
#include "gui/GUIListScript.h"
#include "gui/GUIManager.h"
#include "gui/GUIResizeWindow.h"
#include "gui/GUIScript.h"
#include "gui/GUIScrollBar.h"
#include "gui/GUIScrollBarScript.h"
#include "gui/GUIScrollableWindow.h"
#include "gui/GUISmartImage.h"
#include "gui/GUISmartTextLine.h"
#include "gui/GUITextLine.h"
#include "gui/GUITextLineScript.h"
#include "gui/GUIWindow.h"
#include "gui/GUIWindowScript.h"

namespace {

template <class Widget>
constexpr GUIKind Kind(const char* name, const ScriptFamily* family,
                       std::array<const char*, 2> sweptPrefixes = {}) {
  return {name, Widget::kTypeCode,
          []() -> std::unique_ptr<GUIBaseObject> { return std::make_unique<Widget>(); }, family,
          sweptPrefixes};
}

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
    if (kind.name != nullptr && kind.name == typeName) return kind.create();
  }
  return nullptr;
}
