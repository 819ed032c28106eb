// The packaged currency icons: the image table names them and each is a drawn, square PNG.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/raster/png_io.h"

namespace {

// Loads the packaged image table, follows each currency row to its PNG and checks the size and two
// sample pixels.
nlohmann::json ImageRows() {
  std::ifstream in(std::string(ZUN_ASSETS_DIR) + "/config/table/tbimg.json");
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

TEST(CurrencyIcons, TheImageTableNamesEachIconAndItIsADrawnSquare) {
  const nlohmann::json rows = ImageRows();
  for (const char* id : {"gold", "diamond"}) {
    SCOPED_TRACE(id);
    const nlohmann::json* row = nullptr;
    for (const nlohmann::json& r : rows)
      if (r.value("id", "") == id) row = &r;
    ASSERT_NE(row, nullptr);
    // The table stores the path without its extension, relative to the assets folder.
    const auto image = kiosa::raster::readPng(std::string(ZUN_ASSETS_DIR) + "/" + row->value("path", "") + ".png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 64);
    EXPECT_EQ(image->height, 64);
    EXPECT_EQ(image->pixels.front().a, 0) << "clear around the shape";
    // Pixels lie row by row, so index 32 * 64 + 32 = 2080 is column 32 of row 32, just past the
    // centre.
    EXPECT_EQ(image->pixels[32 * 64 + 32].a, 255) << "solid in the middle";
  }
}

}  // namespace
