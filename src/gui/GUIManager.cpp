/*
 * Runs the GUI tree. Mouse events and ticks are routed from the head of the top-level list, keys
 * go to the focused input box, and drawing runs from the tail to the head. Widgets are found by
 * name through the name index, with a pre-order walk when a name is held several times. It also
 * keeps the active list, owner and object that the script functions build on: GetListOwner sets
 * activeListOwner together with the list it returns, and AddToActiveList relies on both having
 * been set.
 */
#include "gui/GUIManager.h"

#include <cstring>
#include <vector>

#include "core/Convert.h"
#include "core/Globals.h"
#include "core/Graveyard.h"
#include "core/Log.h"
#include "core/script/PropertyManager.h"
#include "gui/dialogue/GUIDialogueManager.h"
#include "gui/widgets/GUIBaseObject.h"
#include "gui/widgets/GUIInputTextBox.h"
#include "resources/ImageObject.h"

// The router's GUI slot resolves object names through FindQuietly, so property look-ups log
// nothing on a miss.
GUIManager::GUIManager()
    : routerSlot(PropertyOwner::GUI,
                 [this](const char* object) -> PropertyHolder* { return FindQuietly(object); }) {
  // From here on, the index follows every entry added to or removed from the top level, along with
  // their subtrees.
  topLevel.SetWatcher(&names);
}

GUIManager::~GUIManager() {
  // Detaches the index first, so neither the deletions nor the clear report to it.
  topLevel.SetWatcher(nullptr);
  for (GUIBaseObject* object : topLevel.Values()) delete object;
  topLevel.Clear();
}

bool GUIManager::DispatchMouse(int32_t event) {
  // Widgets' scripts may destroy what other walks hold; that waits for the end of this one.
  const Graveyard::Walk walk;
  // Only a tick moves the dragged object, to the current mouse position, before the walk begins.
  if (event == GUIBaseObject::kTick) {
    if (GUIBaseObject* dragged = context.GetDraggedObject()) {
      dragged->HandleInput(context, GUIBaseObject::kDragStep, ToInt32(context.GetMouseX()),
                           ToInt32(context.GetMouseY()));
    }
  } else if (event == GUIBaseObject::kPress) {
    context.SetMouseButtonHeld(true);
  } else if (event == GUIBaseObject::kRelease) {
    context.SetMouseButtonHeld(false);
  }
  const int32_t x = ToInt32(context.GetMouseX());
  const int32_t y = ToInt32(context.GetMouseY());
  bool consumed = false;
  // A walk over a copy of the list: a widget's script may reorder it.
  for (GUIBaseObject* object : topLevel.Values()) {
    if (object->HandleInput(context, event, x, y)) {
      consumed = true;
      // A press or release stops at the first widget that takes it; a tick keeps going, so every
      // widget sees it.
      if (event != GUIBaseObject::kTick) break;
    }
  }
  // Runs after the walk, so the widgets see the release before the dragged object is cleared and
  // every press is ended.
  if (event == GUIBaseObject::kRelease) EndEveryPress();
  return consumed;
}

// A widget hidden in the middle of a drag never hears the release; without this it would jump to
// the mouse when shown again.
void GUIManager::EndEveryPress() {
  context.SetDraggedObject(nullptr);
  for (GUIBaseObject* object : topLevel.Values()) object->EndPressInSubtree();
}

void GUIManager::DispatchKey(int32_t event, int32_t keycode) {
  const Graveyard::Walk walk;
  // The keyboard manager's pressed edge can miss a tap whose release was read with it.
  if (event == GUIBaseObject::kKeyDown) context.SetLastKey(keycode);
  GUIBaseObject* box = context.GetFocusedInputBox();
  // A focused box that is hidden gets nothing; key events carry no position, so 0,0 is passed.
  if (box != nullptr && box->IsShown()) box->HandleInput(context, event, 0, 0);
}

bool GUIManager::InputBoxTakesKey(int32_t keycode) const {
  const GUIBaseObject* box = context.GetFocusedInputBox();
  return box != nullptr && box->IsShown() && GUIInputTextBox::TakesKey(keycode);
}

void GUIManager::Draw(ImageObject& frame) {
  context.BeginFrame();
  frame.SetAsTarget();
  frame.ClearToBlack();
  const std::vector<GUIBaseObject*> objects = topLevel.Values();
  // The tail is drawn first and the head last, so the front-most widget ends up on top.
  for (auto object = objects.rbegin(); object != objects.rend(); ++object) {
    (*object)->Render(context, frame);
  }
}

GUIBaseObject* GUIManager::FindQuietly(const char* name, int32_t type) const {
  if (name == nullptr) return nullptr;
  bool several = false;
  GUIBaseObject* only = names.FindOnly(name, type, several);
  // With one match or none, the index's answer stands and the tree is not walked.
  if (!several) return only;
  // Several of that name: the front-most in pre-order wins.
  for (GUIBaseObject* object : topLevel.Values()) {
    if (object->Is(name, type)) return object;
    if (GUIBaseObject* found = object->FindInSubtree(name, type)) return found;
  }
  return nullptr;
}

GUIBaseObject* GUIManager::FindGUIObject(const char* name, int32_t type) const {
  GUIBaseObject* found = FindQuietly(name, type);
  // A null name is logged as an empty one.
  if (found == nullptr) Log("FindGUIObject:  Failed, object %s not found\n", name ? name : "");
  return found;
}

TypedRLL<GUIBaseObject>* GUIManager::GetListOwner(const char* name) {
  // "Base" clears the list owner, so widgets added next get no parent.
  if (name != nullptr && std::strcmp(name, "Base") == 0) {
    activeListOwner = nullptr;
    return &topLevel;
  }
  GUIBaseObject* owner = FindGUIObject(name);
  if (owner == nullptr) return nullptr;
  activeListOwner = owner;
  return &owner->GetChildren();
}

void GUIManager::HideAllObjects() {
  for (GUIBaseObject* object : topLevel.Values()) {
    if (object->GetName() != "EnvironmentWindow") object->Hide();
  }
}

void GUIManager::CreateDialogueManager() {
  auto* window = new GUIDialogueManager();
  // Example: a screen 480 high gives bottom = 176, so the window spans y 304 to 480.
  const auto bottom = static_cast<int32_t>(static_cast<float>(gScreenHeight) * 0.3666667f);
  window->SetDimensions(0, SaturatingSubtract(gScreenHeight, bottom), gScreenWidth, bottom);
  window->SetName("DialogueManager");
  // Appended at the tail, then moved to the head, so it starts front-most; it stays hidden until
  // it is shown.
  topLevel.AddTail("DialogueManager", window);
  BringToFront(nullptr, window);
  window->Hide();
}

void GUIManager::AddToActiveList(const char* name, GUIBaseObject* object) {
  object->SetName(name);
  object->SetParent(activeListOwner);
  activeList->AddTail(name, object);
  activeObject = object;
}

bool GUIManager::SetActiveObjectByName(const char* name) {
  activeObject = activeList != nullptr ? activeList->Find(name) : nullptr;
  return activeObject != nullptr;
}

bool GUIManager::SetActiveObjectList(const char* name) {
  activeList = GetListOwner(name);
  return activeList != nullptr;
}

bool GUIManager::SetActiveObjectAndListFromBase(const char* name) {
  // The top level becomes active first, so on a miss the active list stays the top level with no
  // owner and the active object is null.
  activeList = GetListOwner("Base");
  activeObject = FindGUIObject(name);
  if (activeObject == nullptr) return false;
  activeList = &activeObject->GetChildren();
  activeListOwner = activeObject;
  return true;
}
