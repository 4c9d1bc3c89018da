// Splitting of the script cells of a .flow file: a node's or a conditional edge's cell
// is a list of words separated by "|", the first the script or predicate, the rest its
// arguments. Shared by nodes and edges so both read cells the same way.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The maximal runs of characters other than "|"; bars at either end or in a row give no
/// empty words.
std::vector<std::string> splitScriptCell(std::string_view cell);

/// The decimal integer at the start of `text` (blanks, optional sign, digits up to the
/// first other character), 0 when there are no digits, clamped to the range of int.
int readLeadingInt(const char* text);
