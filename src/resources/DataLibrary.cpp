/*
 * Keeps named resources in a tree of sections, catalogues and headings, where each heading holds
 * entries whose values are variants of pointers to images, palettes, fonts, portraits or texture
 * records. Named lookups go down the tree through FindLogged, so a chain of calls logs only the
 * first missing level. The Add calls set the active section, catalogue and heading, which the
 * short lookup and registration forms use. Fonts loaded from files are cached by content path in
 * fontFiles; the destructor frees each entry's value except fonts that the cache holds, then frees
 * each cached font once.
 */
#include "resources/DataLibrary.h"

#include <allegro5/allegro_ttf.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/Globals.h"
#include "core/Log.h"
#include "core/script/ScriptCall.h"
#include "platform/ContentFile.h"
#include "platform/MemoryFile.h"
#include "resources/DataLibraryScript.h"
#include "resources/ImageObject.h"
#include "resources/PaletteSet.h"
#include "resources/PortraitHolder.h"
#include "resources/TextureFileRecord.h"

namespace {

// Log arguments are C strings; names are views.
std::string Text(std::string_view view) { return std::string(view); }

// The first child of that name in the level; none silently when there is no level, and none with
// "DataLibrary - <operation>:  Failed, <name> not found" when the name is missing.
template <class Level>
auto FindLogged(const Level* level, std::string_view name, const char* operation)
    -> decltype(level->Find(name)) {
  // A null level comes from a failed lookup one level up, which has already logged. For example,
  // GetHeading("A","B","C") with no section "A" logs only the GetSection(N) message.
  if (level == nullptr) return nullptr;
  const auto found = level->Find(name);
  if (found == nullptr) {
    Log("DataLibrary - %s:  Failed, %s not found\n", operation, Text(name).c_str());
  }
  return found;
}

}  // namespace

// The kind is the variant's alternative index, so DataKind's enumerators must follow DataValue's
// alternatives in the same order.
DataKind KindOf(const DataValue& value) { return static_cast<DataKind>(value.index()); }

const char* KindName(DataKind kind) {
  switch (kind) {
    case DataKind::Image:
      return "image";
    case DataKind::Palette:
      return "palette";
    case DataKind::Font:
      return "font";
    case DataKind::Portrait:
      return "portrait";
    case DataKind::TextureRecord:
      return "texture record";
  }
  // Reached only for a value outside the enumerators, because the switch has no default.
  return "resource";
}

bool IsNone(const DataValue& value) {
  // Every alternative is a pointer, so the value counts as none when the pointer it holds, of
  // whatever type, is null.
  return std::visit([](auto* pointer) { return pointer == nullptr; }, value);
}

void DestroyDataValue(const DataValue& value) {
  if (ImageObject* image = As<ImageObject>(value)) {
    delete image;
  } else if (PortraitHolder* portrait = As<PortraitHolder>(value)) {
    delete portrait;
  } else if (ALLEGRO_FONT* font = As<ALLEGRO_FONT>(value)) {
    al_destroy_font(font);
  } else {
    // At most one of these two pointers is non-null; deleting the other, which is null, does
    // nothing. A none value also ends here and deletes nothing.
    delete As<PaletteSet>(value);
    delete As<TextureFileRecord>(value);
  }
}

const DataEntry* DataHeading::Find(std::string_view name) const {
  for (const DataEntry& entry : entries) {
    // Names are compared exactly, and the first entry with the name wins.
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

DataLibrary::DataLibrary() { RegisterWithLuaManager(kDataLibraryFamily); }

DataLibrary::~DataLibrary() {
  // A font from fontFiles may also be registered as an entry; it is skipped here and destroyed in
  // the loop below, so it is destroyed once.
  const auto fromFile = [this](const DataValue& value) {
    const ALLEGRO_FONT* font = As<ALLEGRO_FONT>(value);
    if (font == nullptr) return false;
    return std::any_of(fontFiles.begin(), fontFiles.end(),
                       [font](const auto& file) { return file.second == font; });
  };
  Walk([&](const DataHeading& heading) {
    for (const DataEntry& entry : heading.Entries()) {
      if (!fromFile(entry.value)) DestroyDataValue(entry.value);
    }
    return false;
  });
  for (const auto& [path, font] : fontFiles) {
    if (font != nullptr) al_destroy_font(font);
  }
}

void DataLibrary::ReleaseBitmaps() {
  Walk([](const DataHeading& heading) {
    for (const DataEntry& entry : heading.Entries()) {
      ImageObject* image = As<ImageObject>(entry.value);
      // A portrait's image is reached through its holder. Destroy leaves the ImageObject itself in
      // place, so the destructor's deletes still apply to live objects.
      if (const PortraitHolder* portrait = As<PortraitHolder>(entry.value)) image = portrait->Get();
      if (image != nullptr) image->Destroy();
    }
    return false;
  });
}

ALLEGRO_FONT* DataLibrary::LoadFont(const char* path) {
  const std::string file = ContentPath(path != nullptr ? path : "");
  // The null placeholder goes in before loading, so a file that fails stays cached as null, and
  // later calls for it return null without reading or logging again.
  const auto [known, isNew] = fontFiles.try_emplace(file, nullptr);
  if (!isNew) return known->second;
  const char* reason = nullptr;
  std::optional<std::vector<uint8_t>> bytes;
  if (StampContentFile(file).size > kLargestFontFile) {
    reason = "is larger than 64 MiB";
  } else if (!(bytes = ReadContentFile(file.c_str()))) {
    reason = "could not be opened";
  } else {
    // The font reads its glyphs from its file as long as it lives: it gets the file's bytes, so
    // that no font holds a descriptor. It owns the handle from here on, and closes it even when
    // it fails to load.
    ALLEGRO_FILE* memory = OpenMemoryFile(std::move(*bytes));
    // Without a memory handle the font stays null and is reported as not a font.
    if (memory != nullptr) known->second = al_load_ttf_font_f(memory, file.c_str(), 16, 0);
    if (known->second == nullptr) reason = "is not a font";
  }
  if (reason != nullptr) Log("DL_RegisterFont:  Failed, file %s %s\n", file.c_str(), reason);
  return known->second;
}

// Each Add moves the active pointer of its level to the new child. Adding a section leaves the
// active catalogue and heading as they were.
void DataLibrary::AddSection(std::string_view name) { activeSection = root.Add(Text(name)); }

void DataLibrary::AddCatalogue(std::string_view section, std::string_view name) {
  DataSection* parent = root.Find(section);
  // A missing parent leaves the active catalogue unchanged, and nothing is logged.
  if (parent != nullptr) activeCatalogue = parent->Add(Text(name));
}

void DataLibrary::AddHeading(std::string_view section, std::string_view catalogue,
                             std::string_view name) {
  DataSection* grandparent = root.Find(section);
  DataCatalogue* parent = grandparent != nullptr ? grandparent->Find(catalogue) : nullptr;
  if (parent != nullptr) activeHeading = parent->Add(Text(name));
}

DataSection* DataLibrary::GetSection(std::string_view name) const {
  return FindLogged(&root, name, "GetSection(N)");
}

DataCatalogue* DataLibrary::GetCatalogue(std::string_view section, std::string_view name) const {
  return FindLogged(GetSection(section), name, "GetCatalogue(N)");
}

DataHeading* DataLibrary::GetHeading(std::string_view section, std::string_view catalogue,
                                     std::string_view name) const {
  return FindLogged(GetCatalogue(GetSection(section), catalogue), name, "GetHeading(N)");
}

DataCatalogue* DataLibrary::GetCatalogue(const DataSection* section, std::string_view name) const {
  return FindLogged(section, name, "GetCatalogue(B)");
}

DataHeading* DataLibrary::GetHeading(const DataCatalogue* catalogue, std::string_view name) const {
  return FindLogged(catalogue, name, "GetHeading(B)");
}

DataCatalogue* DataLibrary::GetCatalogue(std::string_view name) const {
  // The active forms search without FindLogged, so a missing name returns null silently; only a
  // missing active level is logged.
  if (activeSection == nullptr) {
    Log("DataLibrary - GetCatalogue(A):  Failed, no Active Section\n");
    return nullptr;
  }
  return activeSection->Find(name);
}

DataHeading* DataLibrary::GetHeading(std::string_view name) const {
  if (activeCatalogue == nullptr) {
    Log("DataLibrary - GetHeading(A):  Failed, no Active Catalogue\n");
    return nullptr;
  }
  return activeCatalogue->Find(name);
}

DataHeading* DataLibrary::FindHeading(std::string_view section, std::string_view catalogue,
                                      std::string_view heading) const {
  // Chains the pointer forms, so a missing section is logged by GetSection(N), and a missing
  // catalogue or heading by its own (B) operation.
  return GetHeading(GetCatalogue(GetSection(section), catalogue), heading);
}

void DataLibrary::LogMissing(std::string_view section, std::string_view catalogue,
                             std::string_view heading, std::string_view name, const char* kind) {
  const std::string path =
      Text(section) + "/" + Text(catalogue) + "/" + Text(heading) + "/" + Text(name);
  // A null kind means the name is missing. Otherwise kind names the type the caller wanted: for
  // example, "font" logs "Root/S/C/H/N is not a font".
  if (kind == nullptr) {
    Log("DataLibrary:  Warning, Root/%s does not exist\n", path.c_str());
  } else {
    Log("DataLibrary:  Warning, Root/%s is not a %s\n", path.c_str(), kind);
  }
}

const DataEntry* DataLibrary::GetEntry(std::string_view section, std::string_view catalogue,
                                       std::string_view heading, std::string_view name) const {
  const DataHeading* found = FindHeading(section, catalogue, heading);
  if (found == nullptr) return nullptr;
  const DataEntry* entry = found->Find(name);
  // A missing section, catalogue or heading was already logged by the lookups; only a missing
  // entry is logged here, with its full path.
  if (entry == nullptr) LogMissing(section, catalogue, heading, name, nullptr);
  return entry;
}

const DataEntry* DataLibrary::FindByName(std::string_view name) const {
  const DataEntry* found = nullptr;
  // The callback returns true on a hit; found keeps that match only because the walk stops there,
  // since a later heading would overwrite it with null.
  Walk([&](const DataHeading& heading) { return (found = heading.Find(name)) != nullptr; });
  return found;
}

bool DataLibrary::Register(std::string_view section, std::string_view catalogue,
                           std::string_view heading, std::string_view name, DataValue value) {
  // A null pointer is refused before the path is looked up, so nothing is added.
  if (IsNone(value)) {
    Log("DataLibrary - Register:  Warning, Pointer %s did not exist when registered\n",
        Text(name).c_str());
    return false;
  }
  DataHeading* found = FindHeading(section, catalogue, heading);
  if (found == nullptr) return false;
  found->Add(Text(name), value);
  return true;
}

bool DataLibrary::RegisterInActiveHeading(std::string_view name, DataValue value) {
  // Unlike Register, this fails without logging, both for a null value and when there is no active
  // heading.
  if (IsNone(value) || activeHeading == nullptr) return false;
  activeHeading->Add(Text(name), value);
  return true;
}

void DataLibrary::SetActiveObject(std::string_view section, std::string_view catalogue,
                                  std::string_view heading, std::string_view name) {
  const DataEntry* entry = GetEntry(section, catalogue, heading, name);
  if (entry != nullptr) {
    activeObject = entry->value;
  } else {
    // A failed lookup clears the active object instead of leaving the previous one in place.
    activeObject.reset();
  }
}
