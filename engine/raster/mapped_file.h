#pragma once
// A whole file mapped read-only. Its pages are read in as they are touched, so a large file of
// which little is used (a font with tens of thousands of glyphs) costs the memory of that part.

#include <cstddef>
#include <memory>
#include <string>

namespace kiosa::raster {

class MappedFile {
 public:
  /// The mapping of the regular file at `path`, or null when it cannot be opened or is empty.
  static std::unique_ptr<MappedFile> open(const std::string& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const unsigned char* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  MappedFile(const unsigned char* data, size_t size) : data_(data), size_(size) {}
  const unsigned char* data_;
  size_t size_;
};

}  // namespace kiosa::raster
