#include "vantor/core/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vt {

int replaceFile(const std::string &path, const std::string &bytes, std::string &error, FileSync sync) {
  std::string temporary = path + ".tmp";
  auto fail = [&](const char *what, int code, int fd) {
    error = std::string(what) + " '" + temporary + "': " + std::strerror(code);
    if (fd >= 0) ::close(fd);
    std::remove(temporary.c_str());
    return -1;
  };
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create", errno, -1);
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return fail("cannot write", written < 0 ? errno : EIO, fd);
    done += static_cast<std::size_t>(written);
  }
  // The data reaches the disk before it takes the name: after a power loss
  // the name holds the old file or the new one, never an empty one.
  if (sync == SYNC_DISK && ::fsync(fd) != 0) return fail("cannot write", errno, fd);
  if (::close(fd) != 0) return fail("cannot write", errno, -1);
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    fail("cannot rename", errno, -1);
    error += " (to '" + path + "')";
    return -1;
  }
  if (sync == SYNC_DISK) {
    // The new name itself lasts once the folder is on the disk too.
    std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd >= 0) {
      ::fsync(folder_fd);
      ::close(folder_fd);
    }
  }
  return 0;
}

}  // namespace vt
