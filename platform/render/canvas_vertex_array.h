// The vertex array both canvas renderers (screen and world) draw from: one buffer refilled each
// frame, its vertices holding a position, a texture coordinate and a colour.
#pragma once

#include <cstddef>

namespace render {

struct CanvasVertexLayout {
  int positionSize;  // 2 on the screen, 3 in the world
  int stride;
  size_t position, uv, color;  // byte offsets
};

// Creates the vertex array and its buffer with attributes 0 (position), 1 (uv), 2 (colour).
void CreateCanvasVertexArray(const CanvasVertexLayout& layout, unsigned& vao, unsigned& buffer);
void DeleteCanvasVertexArray(unsigned vao, unsigned buffer);

}  // namespace render
