#pragma once
// A readable account of what a frame drew, one line per step, for tests and diagnostics:
//   "clear <r> <g> <b>"                         the frame's first clear (the sky colour)
//   "camera <name> depth <d>"                    a camera pass begins (<name>: its object)
//   "mesh <name>"                                a mesh drawn in that pass
//   "canvas <name> <overlay|camera>: <counts>"   a canvas drawn, with its commands by kind
// The frame renderer fills a trace only while one is set, so the normal path pays nothing.

#include <string>
#include <vector>

namespace kiosa::render {

struct RenderTrace {
  std::vector<std::string> lines;
  void clear() { lines.clear(); }
};

}  // namespace kiosa::render
