/*
 * Turns mouse presses and releases on a dialogue NPC into opening its dialogue, and draws the NPC
 * without flipping. A tick marks the appearance for redraw and lets the queue run. A press and a
 * later release are each compared with the click rectangle at the mouse position the opener
 * supplies.
 */
#include "actors/npc/NPCStaticDialogue.h"

#include "actors/ai/AIDrawingList.h"
#include "actors/npc/DialogueOpener.h"
#include "core/Globals.h"
#include "core/Log.h"

NPCStaticDialogue::NPCStaticDialogue() { type = kDialogueType; }

bool NPCStaticDialogue::IsActiveFor(int32_t mode) {
  if (mode == -1) {
    redraw = true;
    return true;
  }
  if ((mode == 0 || mode == 1) && gDialogueOpener != nullptr) Click(*gDialogueOpener, mode);
  return false;
}

void NPCStaticDialogue::Click(DialogueOpener& opener, int32_t mode) {
  // Bounds are recomputed first so the rectangle matches the NPC's current centre.
  RecomputeBounds();
  const WorldPoint mouse = opener.MouseInWorld();
  const bool inside = IsInClickRect(mouse.x, mouse.y);
  if (mode == 0) {
    pressed = inside;
    return;
  }
  // A release ends the press: a later release with no press on the NPC (the press taken by a
  // widget) must not open the dialogue.
  const bool clicked = pressed && inside;
  pressed = false;
  if (!clicked) return;
  const char* path = GetDialoguePath();
  if (path == nullptr) {
    Log("NPC was clicked but didn't have a dialogue path set.\n");
    return;
  }
  // This is the last step because the dialogue script may destroy this NPC, so nothing may follow
  // it.
  opener.Open(*this, path);
}

void NPCStaticDialogue::UpdateAppearance() {
  if (drawingList) drawingList->Draw(&appearance, 0, 0, 0);
}

bool NPCStaticDialogue::DescribeAppearance(PictureCache::Inputs& inputs) {
  if (drawingList) drawingList->DescribeDraw(inputs, 0, 0, 0);
  return true;
}

const ImageObject* NPCStaticDialogue::PlainAppearance(int32_t& flags) {
  flags = 0;
  return drawingList ? drawingList->SinglePicture() : nullptr;
}
