#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace kiosa {

namespace {

std::string systemReason() { return std::strerror(errno); }

/// Closes the descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  /// Closes now, reporting the result (a failed close can mean lost data).
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

AtomicWriteResult fail(const std::filesystem::path& temp, std::string what) {
  std::error_code ignored;
  std::filesystem::remove(temp, ignored);
  return {false, std::move(what)};
}

}  // namespace

std::filesystem::path temporaryFileFor(const std::filesystem::path& file) {
  std::filesystem::path temp = file;
  temp += ".tmp";
  return temp;
}

AtomicWriteResult writeFileAtomically(const std::filesystem::path& file, std::string_view contents,
                                      const BeforeRenameHook& beforeRename) {
  const std::filesystem::path dir = file.parent_path().empty() ? "." : file.parent_path();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return {false, "cannot create " + dir.string() + ": " + ec.message()};

  const std::filesystem::path temp = temporaryFileFor(file);
  {
    FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (!fd.valid()) return fail(temp, "cannot open " + temp.string() + ": " + systemReason());
    if (!writeAll(fd.get(), contents)) return fail(temp, "cannot write " + temp.string() + ": " + systemReason());
    if (::fsync(fd.get()) != 0) return fail(temp, "cannot flush " + temp.string() + ": " + systemReason());
    if (!fd.close()) return fail(temp, "cannot close " + temp.string() + ": " + systemReason());
  }
  if (beforeRename && !beforeRename(temp)) return fail(temp, "write abandoned before replacing " + file.string());
  if (::rename(temp.c_str(), file.c_str()) != 0)
    return fail(temp, "cannot replace " + file.string() + ": " + systemReason());

  // Make the rename itself durable; the new contents are already in place if this fails.
  FileDescriptor dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dirFd.valid()) ::fsync(dirFd.get());
  return {true, {}};
}

}  // namespace kiosa
