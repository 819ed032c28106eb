/*
 * Draws the merge game's pictures in pixel coordinates with y growing downwards. A drawing
 * function sizes a canvas, paints shapes on it from back to front and returns it by value, so the
 * order of the paint calls decides what stays visible. Depth comes from a dark shape that shows
 * past a lighter face. Block drawing goes from the level to a cell footprint, then to joined
 * shapes, and ends with the number built from seven-segment strokes. The functions share constants
 * but no mutable state.
 */
#include "tools/draw_sprites/game_sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace sprites {
namespace {

struct CellAt {
  int col, row;  // image cells, row 0 at the top
};

/// The hue of each level, 1 to 12.
constexpr std::array<Colour, 12> kLevelColours = {{
    {0.36, 0.80, 0.36}, {0.20, 0.70, 0.90}, {0.98, 0.74, 0.18}, {0.95, 0.45, 0.25},
    {0.85, 0.30, 0.55}, {0.60, 0.40, 0.90}, {0.25, 0.55, 0.95}, {0.10, 0.75, 0.65},
    {0.95, 0.35, 0.35}, {0.98, 0.60, 0.10}, {0.75, 0.25, 0.85}, {0.95, 0.80, 0.20},
}};

constexpr Colour kWhite{1, 1, 1};
constexpr Colour kInk{0.10, 0.12, 0.20};

// The sign picks the target, white from zero up and black below, and the magnitude becomes the
// weight: -0.45 mixes in black at 0.45.
Colour shaded(const Colour& c, double amount) {
  return amount >= 0 ? mix(c, kWhite, amount) : mix(c, Colour{0, 0, 0}, -amount);
}

/// The seven segments (a to g) lit for each digit.
constexpr std::array<const char*, 10> kSegments = {"abcdef", "bc", "abged", "abgcd", "fgbc",
                                                   "afgcd",  "afgedc", "abc", "abcdefg", "abcdfg"};

/// A digit of height h and width w with its top-left corner at (x, y), strokes t thick.
Inside digit(int value, double x, double y, double w, double h, double t) {
  // Segments beside the middle line run half a stroke past it so that they overlap. With h 34 and
  // t 6, m is 17: b ends at y + 20, c starts at y + 14, and g fills that same band.
  const double m = h / 2;
  std::vector<Inside> parts;
  // The value indexes the table unchecked, so it must be 0 to 9.
  for (const char* s = kSegments[static_cast<size_t>(value)]; *s; ++s) {
    switch (*s) {
      case 'a': parts.push_back(roundedRect(x, y, x + w, y + t, t / 2)); break;
      case 'b': parts.push_back(roundedRect(x + w - t, y, x + w, y + m + t / 2, t / 2)); break;
      case 'c': parts.push_back(roundedRect(x + w - t, y + m - t / 2, x + w, y + h, t / 2)); break;
      case 'd': parts.push_back(roundedRect(x, y + h - t, x + w, y + h, t / 2)); break;
      case 'e': parts.push_back(roundedRect(x, y + m - t / 2, x + t, y + h, t / 2)); break;
      case 'f': parts.push_back(roundedRect(x, y, x + t, y + m + t / 2, t / 2)); break;
      case 'g': parts.push_back(roundedRect(x, y + m - t / 2, x + w, y + m + t / 2, t / 2)); break;
    }
  }
  return any(std::move(parts));
}

/// The number centred on (cx, cy): white strokes with a dark outline.
void paintNumber(SpriteCanvas& c, int number, double cx, double cy) {
  const std::string text = std::to_string(number);
  const double h = 34, w = 19, t = 6, gap = 5;
  // There is one gap fewer than digits: "12" takes 2 * 19 + 5 = 43 pixels and starts 21.5 left of
  // cx.
  const double total = static_cast<double>(text.size()) * w + static_cast<double>(text.size() - 1) * gap;
  // The first pass lays the ink for the whole number, the second the white on top. Neighbouring
  // outlines reach 3 pixels each into a gap of 5, so they run together.
  for (int pass = 0; pass < 2; ++pass) {
    double x = cx - total / 2;
    for (char ch : text) {
      const double grow = pass == 0 ? 3 : 0;
      // Moving the corner by grow and adding twice grow to width, height and stroke pushes the
      // segments out by 3 pixels on all sides, which gives an even outline.
      c.paint(digit(ch - '0', x - grow, cy - h / 2 - grow, w + 2 * grow, h + 2 * grow, t + 2 * grow),
              flat(pass == 0 ? kInk : kWhite));
      x += w + gap;
    }
  }
}

// The L leaves its top-right cell empty, and block() relies on that when it places the number.
std::vector<CellAt> Footprint(int level) {
  if (level <= 3) return {{0, 0}};
  if (level <= 6) return {{0, 0}, {1, 0}};
  if (level <= 9) return {{0, 1}, {1, 1}, {0, 0}};
  return {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
}

}  // namespace

SpriteCanvas block(int level) {
  const std::vector<CellAt> cells = Footprint(level);
  int cols = 0, rows = 0;
  for (const CellAt& cell : cells) {
    // Adding 1 turns the highest index into a count; the L gives 2 by 2, a canvas of 160 x 160.
    cols = std::max(cols, cell.col + 1);
    rows = std::max(rows, cell.row + 1);
  }
  SpriteCanvas c(cols * kCell, rows * kCell);
  // The level must be 1 to 12, because the index is not checked.
  const Colour base = kLevelColours[static_cast<size_t>(level - 1)];
  std::vector<Inside> outer, inner;
  for (const CellAt& cell : cells) {
    const double x = cell.col * kCell, y = cell.row * kCell;
    outer.push_back(roundedRect(x + 3, y + 3, x + kCell - 3, y + kCell - 3, 14));
    // The face sits 5 pixels inside the outer shape at the top and sides but 7 at the bottom,
    // which makes a thicker lower lip.
    inner.push_back(roundedRect(x + 8, y + 8, x + kCell - 8, y + kCell - 10, 10));
    // Bridges join neighbouring cells into one piece.
    for (const CellAt& other : cells) {
      // Looking just right and down handles a pair of neighbours once. The bridge runs from the
      // middle of one cell to the middle of the next, across the 6-pixel gap between 77 and 83.
      // Faces get no bridge, so a dark seam stays between them.
      if (other.col == cell.col + 1 && other.row == cell.row) outer.push_back(rect(x + 40, y + 3, x + 120, y + 77));
      if (other.row == cell.row + 1 && other.col == cell.col) outer.push_back(rect(x + 3, y + 40, x + 77, y + 120));
    }
  }
  c.paint(any(outer), flat(shaded(base, -0.45)));
  // The gradient spans the full canvas height, so stacked cells share one run of colour.
  c.paint(any(inner), vertical(shaded(base, 0.35), shaded(base, -0.10), 0, rows * kCell));
  for (const CellAt& cell : cells)
    c.paint(roundedRect(cell.col * kCell + 14, cell.row * kCell + 12, cell.col * kCell + 40, cell.row * kCell + 20, 4),
            flat(Colour{1, 1, 1, 0.45}));
  // The level on the anchor cell (bottom-left), or the middle of a row or square.
  const bool lShape = cells.size() == 3;
  // The middle of the L's box, (80, 80), is a corner of the empty cell, so the number moves to
  // (40, 120).
  const double cx = lShape ? kCell / 2.0 : cols * kCell / 2.0;
  const double cy = lShape ? kCell * 1.5 : rows * kCell / 2.0;
  paintNumber(c, level, cx, cy);
  return c;
}

SpriteCanvas board() {
  // The extra 24 pixels are a 12-pixel margin on both sides, matched by the offset of 12 in the
  // cell positions.
  SpriteCanvas c(8 * kCell + 24, 7 * kCell + 24);
  c.paint(roundedRect(0, 0, c.width(), c.height(), 22), flat(Colour{0.16, 0.22, 0.38}));
  for (int row = 0; row < 7; ++row)
    for (int col = 0; col < 8; ++col) {
      const double x = 12 + col * kCell, y = 12 + row * kCell;
      c.paint(roundedRect(x + 4, y + 4, x + kCell - 4, y + kCell - 4, 10), flat(Colour{0.26, 0.34, 0.54}));
      // The lighter square leaves 6 dark pixels above it and 2 below, so the cell looks sunken.
      c.paint(roundedRect(x + 8, y + 10, x + kCell - 8, y + kCell - 6, 8), flat(Colour{0.31, 0.40, 0.62}));
    }
  return c;
}

SpriteCanvas slot() {
  SpriteCanvas c(180, 180);
  c.paint(roundedRect(2, 2, 178, 178, 26), flat(Colour{0.98, 0.85, 0.45}));
  c.paint(roundedRect(10, 10, 170, 170, 20), vertical(Colour{0.30, 0.24, 0.45}, Colour{0.20, 0.16, 0.32}, 10, 170));
  return c;
}

SpriteCanvas button(int width, int height, Colour colour) {
  SpriteCanvas c(width, height);
  const double r = height * 0.35;
  c.paint(roundedRect(0, 4, width, height, r), flat(shaded(colour, -0.40)));
  // The face stops 8 pixels above the bottom, leaving the darker shape as a lip.
  c.paint(roundedRect(0, 0, width, height - 8, r), vertical(shaded(colour, 0.30), colour, 0, height - 8));
  // The strip runs from y 6 to 0.32 of the height, so it needs a height above 18.75 to exist.
  c.paint(roundedRect(r * 0.6, 6, width - r * 0.6, height * 0.32, height * 0.12), flat(Colour{1, 1, 1, 0.30}));
  return c;
}

SpriteCanvas lockedArea() {
  SpriteCanvas c(2 * kCell, 2 * kCell);
  c.paint(roundedRect(4, 4, 156, 156, 18), flat(Colour{0.08, 0.10, 0.18, 0.88}));
  c.paint(roundedRect(10, 10, 150, 150, 14), flat(Colour{0.18, 0.20, 0.30, 0.9}));
  // The padlock: a shackle and a body.
  c.paint(without(roundedRect(56, 28, 104, 84, 24), roundedRect(66, 38, 94, 84, 14)), flat(Colour{0.80, 0.82, 0.88}));
  // The body is painted after the shackle and hides its open lower ends, from y 62 to 84.
  c.paint(roundedRect(46, 62, 114, 110, 10), vertical(Colour{1.0, 0.84, 0.30}, Colour{0.88, 0.60, 0.10}, 62, 110));
  c.paint(disk({80, 82}, 6), flat(kInk));
  c.paint(rect(77, 84, 83, 98), flat(kInk));
  return c;
}

SpriteCanvas createEffect(int frame) {
  SpriteCanvas c(200, 200);
  // t runs from 0.25 to 1 over frames 0 to 3. The radius goes from 53.75 to 95, which stays inside
  // the 100-pixel half canvas, while the ring thins from 14.5 to 4.
  const double t = (frame + 1) / 4.0;
  const double radius = 40 + 55 * t, width = 14 * (1 - t) + 4;
  c.paint(without(disk({100, 100}, radius), disk({100, 100}, radius - width)), flat(Colour{1, 1, 0.85, 1 - t * 0.7}));
  return c;
}

SpriteCanvas mergeEffect(int frame) {
  SpriteCanvas c(220, 220);
  const double t = (frame + 1) / 4.0;
  const double outer = 50 + 55 * t, inner = outer * 0.45;
  std::vector<Point> star;
  for (int i = 0; i < 16; ++i) {
    // Sixteen corners alternate between outer and inner radius, making eight spikes; the t term
    // turns the star 0.15 radians per frame.
    const double angle = i * std::numbers::pi / 8 + t * 0.6;
    const double r = i % 2 == 0 ? outer : inner;
    star.push_back({110 + r * std::cos(angle), 110 + r * std::sin(angle)});
  }
  // The star is not convex: paint it as triangles from the centre.
  std::vector<Inside> parts;
  // The modulo closes the star by joining corner 15 to corner 0.
  for (size_t i = 0; i < star.size(); ++i)
    parts.push_back(polygon({{110, 110}, star[i], star[(i + 1) % star.size()]}));
  c.paint(any(std::move(parts)), flat(Colour{1.0, 0.82, 0.20, 1 - t * 0.6}));
  c.paint(disk({110, 110}, inner * 0.8), flat(Colour{1, 1, 1, 1 - t * 0.7}));
  return c;
}

SpriteCanvas windowPanel(int width, int height, int insetBottom) {
  SpriteCanvas c(width, height);
  c.paint(roundedRect(0, 6, width, height, 36), flat(Colour{0.10, 0.12, 0.25}));
  c.paint(roundedRect(0, 0, width, height - 10, 36), vertical(Colour{0.36, 0.44, 0.78}, Colour{0.22, 0.28, 0.56}, 0, height - 10));
  // The inset needs insetBottom above 110 and a width above 48 to have any area.
  c.paint(roundedRect(24, 110, width - 24, insetBottom, 24), flat(Colour{0.14, 0.18, 0.36, 0.8}));
  return c;
}

}  // namespace sprites
