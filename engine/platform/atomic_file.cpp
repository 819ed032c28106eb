/*
 * Carries out the crash-proof replacement in the order it depends on: write the new contents to a
 * temporary file, flush, close, ask the hook, rename, then flush the directory. Each step before
 * the rename that fails returns through fail(), which removes the temporary file and passes on the
 * reason. A process killed on the way can't clean up, so removeLeftoverTemporaries() finds such
 * files later by the name pattern that temporaryPrefixFor() gives to both sides.
 */
#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace kiosa {

namespace {

// Reads errno, so call it before anything else that may set errno.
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
    // Cleared before the result is known, so the destructor can't close the same number again,
    // even after a failed close.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// One write() may take only part of the data: if 4 of 10 bytes go out, the view shrinks to the
// last 6 and the loop goes on. An interrupted call is retried, and empty data succeeds without a
// write.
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

// Callers build the message as an argument, so it holds the reason of the failed step before the
// removal here can change errno. A failed removal is ignored to keep that first reason.
AtomicWriteResult fail(const std::filesystem::path& temp, std::string what) {
  std::error_code ignored;
  std::filesystem::remove(temp, ignored);
  return {false, std::move(what)};
}

}  // namespace

std::string temporaryPrefixFor(const std::filesystem::path& file) { return file.filename().string() + ".tmp"; }

// Run this while no write of the same file is under way, since a live temporary matches the
// pattern too. A directory that can't be opened ends the loop at once and gives 0.
int removeLeftoverTemporaries(const std::filesystem::path& file) {
  const std::filesystem::path dir = file.parent_path().empty() ? "." : file.parent_path();
  const std::string prefix = temporaryPrefixFor(file);
  int removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The dash matters: for "prefs.json" this takes "prefs.json.tmp" and "prefs.json.tmp-a1B2c3"
    // but leaves "prefs.json.tmpl".
    if (name != prefix && name.rfind(prefix + "-", 0) != 0) continue;
    // Kept apart from ec, so trouble with one entry doesn't end the walk.
    std::error_code typeEc;
    const auto type = it->symlink_status(typeEc).type();
    if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::symlink) continue;
    if (std::filesystem::remove(it->path(), typeEc)) ++removed;  // a link itself, never its target
  }
  return removed;
}

AtomicWriteResult writeFileAtomically(const std::filesystem::path& file, std::string_view contents,
                                      const BeforeRenameHook& beforeRename) {
  const std::filesystem::path dir = file.parent_path().empty() ? "." : file.parent_path();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return {false, "cannot create " + dir.string() + ": " + ec.message()};

  // A new file of a unique name, created exclusively: a link planted at any name is never followed.
  std::string pattern = (dir / (temporaryPrefixFor(file) + "-XXXXXX")).string();
  FileDescriptor fd(::mkostemp(pattern.data(), O_CLOEXEC));
  if (!fd.valid()) return {false, "cannot create a temporary file in " + dir.string() + ": " + systemReason()};
  // Taken only now, because mkostemp() writes the unique name into the pattern in place.
  const std::filesystem::path temp = pattern;
  {
    if (!writeAll(fd.get(), contents)) return fail(temp, "cannot write " + temp.string() + ": " + systemReason());
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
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
