/*
 * Sets up the engine for the fuzz targets and hands them input files. Files go into a folder
 * chosen once per process, and scratchFile() reuses one name there, so each input replaces the
 * last.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "GameManager.h"
#include "ObjectList.h"
#include "WorldManager.h"

namespace vt_fuzz {

namespace {

std::string scratchFolder() {
  // In memory where there is such a folder: the save's target syncs every
  // file it writes, which costs nothing there.
  static std::string folder = [] {
    char in_memory[] = "/dev/shm/vt-fuzz-XXXXXX";
    char on_disk[] = "/tmp/vt-fuzz-XXXXXX";
    // mkdtemp() fills in the X's in place, so the names are writable arrays; it returns null on
    // failure.
    const char *made = mkdtemp(in_memory);
    if (made == nullptr) made = mkdtemp(on_disk);
    return std::string(made != nullptr ? made : "/tmp");
  }();
  return folder;
}

}  // namespace

void startHeadlessEngine() {
  std::string config = scratchFolder() + "/vt-config.txt";
  // The temporary stream closes when this statement ends, so the file is complete before
  // startUp().
  std::ofstream(config) << "headless:true,\nwindow_vertical_chars:26,\nrandom_seed:1,\n";
  setenv("VANTOR_CONFIG", config.c_str(), 1);
  setenv("VANTOR_LOG", "/dev/null", 1);
  if (chdir(VT_DATA_DIR) != 0) perror(VT_DATA_DIR);
  if (vt::GameManager::getInstance().startUp() != 0) abort();
}

std::string scratchFile(const uint8_t *data, std::size_t size) {
  std::string name = scratchFolder() + "/input.txt";
  std::ofstream file(name, std::ios::binary | std::ios::trunc);
  // A size of 0 leaves an empty file; the stream's destructor flushes on return.
  file.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
  return name;
}

std::string fileText(const std::string &name) {
  std::ifstream file(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void emptyWorld() {
  vt::WorldManager &world = vt::WorldManager::getInstance();
  world.markForDelete(world.getAllObjects(true));
  world.update();
}

}  // namespace vt_fuzz
