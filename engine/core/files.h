#pragma once
/// \file
/// Writing a file so that a crash never leaves half of it.

#include <string>

namespace vt {

/// How far replaceFile() makes sure the new file has reached the disk.
enum FileSync {
  SYNC_NONE,  ///< the system writes it back when it likes: a crash of the program cannot cut it
  SYNC_DISK,  ///< the file and then its folder are on the disk: a power loss cannot cut it either
};

/// Writes bytes as the file at path: first into path + ".tmp", which then
/// takes the file's name, so that the file at path is always whole, the old
/// one or the new one. 0; or -1 with error saying what failed and why
/// ("cannot create 'save.txt.tmp': Permission denied"), the temporary file
/// removed and the file at path as it was.
int replaceFile(const std::string &path, const std::string &bytes, std::string &error, FileSync sync = SYNC_NONE);

}  // namespace vt
