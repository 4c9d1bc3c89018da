// The window's input: the left mouse button is touch 0, Escape and Backspace are the back
// key, and a reset drawing device brings the textures back. Touch positions are converted
// from window pixels to design points through the renderer's viewport.
#pragma once

namespace eng {

class Renderer;

/// Handles every pending window event; false once the window has been closed.
bool pumpWindowEvents(Renderer& renderer);

} // namespace eng
