#pragma once

#include <functional>
#include <memory>

#include "world/IsoMap.h"
#include "world/MapKind.h"
#include "world/TextureLookupList.h"

class DataHeading;

// The isometric map as a map kind: read from its ".slf" file, drawn in one pass with the player
// between its blocks, on a camera in map mode 1; its script runs with code -1 whether or not the
// file is there.
class IsoMapKind : public MapKind {
 public:
  static constexpr const char* kEnding = ".slf";
  static constexpr int32_t kScriptCode = -1;

  // The tile textures every isometric map reads with (see TextureLookupList): the look-ups from
  // the heading's "StandardTextures" container (warning when there is no heading or no such
  // entry), the queues a map file fills, and the loaded textures in their slots. They outlive
  // the maps, in the kind's row of the table.
  class Textures : public MapKindState {
   public:
    void BuildLookupList() { list.BuildLookupList(fileHeading); }
    void QueueTexture(const char* name, int32_t slot) { list.QueueTexture(name, slot); }
    void LoadQueuedTextures() { list.LoadQueuedTextures(); }
    void ClearTextureQueues() { list.ClearTextureQueues(); }
    void FreeTextures() { list.FreeTextures(); }
    int32_t GetQueuedTextureCount() const { return list.GetQueuedTextureCount(); }
    const std::vector<std::shared_ptr<IsoTileTexture>>& GetTextureSlots() const {
      return list.GetTextureSlots();
    }
    TextureLookupList& GetList() { return list; }
    DataHeading* GetFileHeading() const { return fileHeading; }
    void SetFileHeading(DataHeading* heading) { fileHeading = heading; }

   private:
    TextureLookupList list;
    DataHeading* fileHeading = nullptr;
  };

  explicit IsoMapKind(std::unique_ptr<IsoMap> map) : map(std::move(map)) {}

  // The kind's row, with textures of its own; make gives the maps (plain ones when empty).
  static MapReader Row(std::function<std::unique_ptr<IsoMap>()> make = {});
  // Reads the file into a map that make gives: "MapManager:  Reading file from <path> - " and
  // "Done" or "Failed"; a failure keeps neither the map nor the file, and says the chunked level
  // is tried next.
  static std::unique_ptr<MapKind> Read(const MapSource& source, TextureLookupList& textures,
                                       const std::function<std::unique_ptr<IsoMap>()>& make);

  // 1 = free; outside 0.
  int32_t TestCell(int32_t x, int32_t y, int32_t z) override;
  void DrawLower(ImageObject* target, Camera& camera) override;
  std::optional<uint8_t> GetCameraMapMode() const override { return 1; }
  void RunScript(const std::string& name) override;

  IsoMap& GetMap() { return *map; }

 private:
  std::unique_ptr<IsoMap> map;
};
