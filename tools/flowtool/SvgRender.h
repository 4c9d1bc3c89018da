// Rendering DOT text to SVG with Graphviz's `dot` command. The command line is fixed;
// the DOT text goes in on a pipe and the SVG comes back on a descriptor of the output
// file, so no file name ever reaches a shell or dot's own option parser.
#pragma once

#include <string>

/// Writes the SVG of `dot` to `outputPath`; false (with `error` set) when the file
/// cannot be written or dot fails.
bool renderSvg(const std::string& dot, const std::string& outputPath, std::string& error);
