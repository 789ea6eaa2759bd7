/*
 * Keeps key and prefix pairs in a vector searched front to back, so the first entry of a key wins
 * and later duplicates are never reached by look-ups or SetPath. The FromRoot operations read
 * Root's prefix at call time and store the joined string, so a later change to Root does not reach
 * paths built from it. BuildPath and Find are the readers; BuildPath falls back to the bare file
 * name.
 */
#include "resources/PathManager.h"

#include "core/Globals.h"
#include "core/Log.h"
#include "core/script/ScriptCall.h"
#include "resources/PathScript.h"

PathManager::PathManager() {
  paths.push_back({"Root", "UNINITIALIZED"});
  RegisterWithLuaManager(kPathFamily);
}

PathManager::Entry* PathManager::FindEntry(std::string_view key) {
  for (Entry& entry : paths) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

const PathManager::Entry* PathManager::FindEntry(std::string_view key) const {
  // The const overload reuses the mutable search and hands the entry back as const, so nothing is
  // changed through it.
  return const_cast<PathManager*>(this)->FindEntry(key);
}

void PathManager::AddPath(std::string_view key, std::string_view prefix) {
  paths.push_back({std::string(key), std::string(prefix)});
}

void PathManager::SetPath(std::string_view key, std::string_view prefix) {
  // Only the first match changes; later entries of the same key keep their prefixes.
  if (Entry* entry = FindEntry(key)) entry->prefix = prefix;
}

void PathManager::SetRootToLocal() { SetPath("Root", gLocalPath); }

void PathManager::AddPathFromRoot(std::string_view key, std::string_view relative) {
  const Entry* root = FindEntry("Root");
  if (root == nullptr) return;
  // The joined string is built before AddPath appends, so root is not used after the vector may
  // reallocate. With Root "data/", ("Music", "music/") stores "data/music/".
  AddPath(key, root->prefix + std::string(relative));
}

void PathManager::SetPathFromRoot(std::string_view key, std::string_view relative) {
  const Entry* root = FindEntry("Root");
  Entry* entry = FindEntry(key);
  if (root == nullptr || entry == nullptr) return;
  entry->prefix = root->prefix + std::string(relative);
}

std::string PathManager::BuildPath(std::string_view key, std::string_view file) const {
  const Entry* entry = FindEntry(key);
  if (entry == nullptr) {
    const std::string name(key);
    Log("PathManager failed to find %s\n", name.c_str());
    return std::string(file);
  }
  // No separator is inserted: prefix "data/" with "a.png" gives "data/a.png", while prefix "data"
  // gives "dataa.png".
  return entry->prefix + std::string(file);
}

std::optional<std::string> PathManager::Find(std::string_view key) const {
  const Entry* entry = FindEntry(key);
  if (entry == nullptr) return std::nullopt;
  return entry->prefix;
}

void PathManager::Destroy() { paths.clear(); }
