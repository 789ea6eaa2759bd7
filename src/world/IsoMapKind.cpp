/*
 * Reads isometric map files into a map kind and answers the map manager's calls for it. Row builds
 * the table row: the row's shared pointer keeps one Textures state alive, and the reader holds
 * only a raw pointer to it, so the row must outlive its reader. Read opens the file and lets the
 * new map parse it against the shared texture lookups. It closes the file before judging the
 * result, so no branch leaves it open.
 */
#include "world/IsoMapKind.h"

#include <cstdio>

#include "core/Log.h"
#include "platform/ContentFile.h"
#include "world/WorldPlayer.h"

MapReader IsoMapKind::Row(std::function<std::unique_ptr<IsoMap>()> make) {
  // Calling an empty std::function throws, so an empty make falls back to plain IsoMap objects.
  if (!make) make = [] { return std::make_unique<IsoMap>(); };
  auto textures = std::make_shared<Textures>();
  return {kEnding,
          [textures = textures.get(), make = std::move(make)](const MapSource& source) {
            return Read(source, textures->GetList(), make);
          },
          textures};
}

std::unique_ptr<MapKind> IsoMapKind::Read(const MapSource& source, TextureLookupList& textures,
                                          const std::function<std::unique_ptr<IsoMap>()>& make) {
  Log("MapManager:  Reading file from %s - ", source.path.c_str());
  std::FILE* file = OpenContentFile(source.path.c_str(), "rb");
  std::unique_ptr<IsoMap> map = make();
  // A missing file gives kNoFile without calling ReadFile, and then takes the same failure path as
  // a damaged file.
  const int result = file != nullptr ? map->ReadFile(file, textures) : IsoMap::kNoFile;
  if (file != nullptr) std::fclose(file);
  if (result != IsoMap::kRead) {
    Log("Failed\n");
    if (result == IsoMap::kDamaged && !map->GetFault().empty()) {
      Log("MapManager:  Warning, isometric map %s is damaged: %s\n", source.path.c_str(),
          map->GetFault().c_str());
    }
    Log("Isometric file pathname failed, check Lineart file instead...\n");
    return nullptr;
  }
  Log("Done\n");
  return std::make_unique<IsoMapKind>(std::move(map));
}

int32_t IsoMapKind::TestCell(int32_t x, int32_t y, int32_t z) {
  return map->IsCellEmpty(x, y, z) ? 1 : 0;
}

void IsoMapKind::DrawLower(ImageObject* target, Camera&) { map->Draw(target, gWorldPlayer); }

void IsoMapKind::RunScript(const std::string& name) {
  const std::string path = MapPath("MapScripts", name + ".lua");
  Log("Trying to execute %s\n", path.c_str());
  RunMapScript(path, kScriptCode);
}
