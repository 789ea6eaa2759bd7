#include "core/CommandLine.h"
#include "core/Globals.h"
#include "core/Startup.h"
#include "platform/TemporaryFile.h"
#include "program/ProgramLoop.h"
#include "program/ProgramStartup.h"
#include "resources/DataLibrary.h"

int main(int argc, char** argv) {
  ParseCommandLine(argc, argv);
  if (Init(ProgramStartupRows()) != 0) return 1;
  RunPrimaryGameLoop();
  // Before the display goes, which would copy every picture the library holds.
  if (gDataLibrary != nullptr) gDataLibrary->ReleaseBitmaps();
  Cleanup();
  // A chunked level's temporary file; removing it when no level was loaded is harmless, and a
  // folder of that name is not ours to remove.
  RemoveTemporaryFile("ActiveChunks.pcf");
  return 0;
}
