/*
 * Checks that MappedFile::open gives a file's exact bytes, and a null pointer for an empty file, a
 * folder or a missing path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/raster/mapped_file.h"

namespace kiosa::raster {
namespace {

TEST(MappedFile, GivesTheFilesBytesAndNothingForWhatIsNoFileWithBytes) {
  const std::filesystem::path dir = std::filesystem::path(ZUN_RASTER_FAILURE_DIR) / "mapped_file";
  std::filesystem::create_directories(dir);
  // The explicit length keeps the bytes after the NUL: 4 + 1 + 4 + 1 = 10.
  const std::string bytes("font\0data\xff", 10);
  // The temporary stream closes at the end of the statement, before the file is mapped.
  std::ofstream(dir / "some.bin", std::ios::binary) << bytes;
  std::ofstream(dir / "empty.bin", std::ios::binary).flush();

  const auto mapped = MappedFile::open((dir / "some.bin").string());
  ASSERT_NE(mapped, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapped->data()), mapped->size()), bytes);
  EXPECT_EQ(MappedFile::open((dir / "empty.bin").string()), nullptr);
  EXPECT_EQ(MappedFile::open(dir.string()), nullptr);  // a folder
  EXPECT_EQ(MappedFile::open((dir / "missing.bin").string()), nullptr);
}

}  // namespace
}  // namespace kiosa::raster
