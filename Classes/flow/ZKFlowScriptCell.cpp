// Script-cell words and the lenient integer reads of priorities and timer delays.
#include "flow/ZKFlowScriptCell.h"

#include <climits>
#include <cstdlib>

std::vector<std::string> splitScriptCell(std::string_view cell)
{
    std::vector<std::string> words;
    size_t start = cell.find_first_not_of('|');
    while (start != std::string_view::npos) {
        size_t end = cell.find('|', start);
        words.emplace_back(cell.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        start = end == std::string_view::npos ? end : cell.find_first_not_of('|', end);
    }
    return words;
}

int readLeadingInt(const char* text)
{
    // strtol saturates instead of overflowing, which keeps hostile cells harmless.
    long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}
