// Engine-internal: the one shader program of the OpenGL ES 2 backend. Every triangle, textured
// or coloured, is a texture sample times a vertex colour (coloured triangles sample a white
// pixel), so one program and one vertex layout serve the whole frame. Positions arrive in
// frame pixels (origin top left, y down), already through the node transform and the
// design-to-frame map; the vertex shader only turns them into clip space.
// Includes the GLES 2 header: included by backend sources only, never by a public header.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

namespace eng {

/// One corner as the program reads it: frame pixels, normalised texture position, colour.
struct GlesVertex {
    float x, y;
    float u, v;
    uint8_t r, g, b, a;
};

struct GlesProgram {
    GLuint program = 0;
    GLint frameScale = -1; ///< uniform: 2 / width, −2 / height

    /// Compiles and links the program in the current context; false (logged) when the
    /// driver refuses it, with nothing left behind.
    bool build();
    /// Makes the program current with its vertex layout read from the bound array buffer
    /// and its sampler on texture unit 0.
    void use(float frameWidth, float frameHeight) const;
    /// Deletes the program from the current context.
    void destroy();
};

} // namespace eng
