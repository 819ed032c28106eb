/*
 * Opens the file, examines the open descriptor and then reads it in blocks up to the limit. Asking
 * the descriptor rather than the path means the file examined is the one read, even if the name is
 * replaced in between. The contents are set only at the very end; every earlier return leaves a
 * problem text instead.
 */
#include "engine/platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kiosa {
namespace {

const char* kindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

std::string overLimit(std::size_t maxBytes) {
  return "it is larger than the limit of " + std::to_string(maxBytes) + " bytes";
}

}  // namespace

RegularFileRead readRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
  RegularFileRead result;
  // Non-blocking, so that opening a named pipe without a writer returns at once.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    // ENOENT also covers a missing directory in the path and a symbolic link whose target is gone.
    result.missing = errno == ENOENT;
    result.problem = std::string("it cannot be opened: ") + std::strerror(errno);
    return result;
  }
  // Closes the descriptor on every return below, and also when a string allocation throws.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    result.problem = std::string("it cannot be examined: ") + std::strerror(errno);
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.refused = true;
    result.problem = std::string("it is ") + kindOf(info.st_mode) + ", not a regular file";
    return result;
  }
  // Refusing here keeps the reserve below within maxBytes.
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    result.refused = true;
    result.problem = overLimit(maxBytes) + " (" + std::to_string(info.st_size) + " bytes)";
    return result;
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      // A signal interrupted the call before it read anything, so it is simply repeated.
      if (errno == EINTR) continue;
      result.problem = std::string("it cannot be read: ") + std::strerror(errno);
      return result;
    }
    // A file that shrank since fstat ends early here and still counts as read, with the shorter
    // contents.
    if (n == 0) break;
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {  // it grew since fstat
      result.refused = true;
      result.problem = overLimit(maxBytes);
      return result;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  result.bytes = std::move(bytes);
  return result;
}

}  // namespace kiosa
