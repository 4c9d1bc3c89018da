// The text report and the SVG plot of a simulation: everything derived from the counts
// only, so the same counts always give the same report.
#pragma once

#include "SimCounts.h"
#include "SimOptions.h"

#include <cstdio>
#include <string>
#include <vector>

/// What was played, for the report's heading.
struct SSimSetting {
    SSimOptions options;
    float bet = 0.0f;
    bool falling = false;
};

/// The histogram label of a win bin, such as "[1, 2)".
std::string winBinLabel(int bin);
/// Writes the report of the merged counts.
void printSimReport(std::FILE* out, const SSimSetting& setting, const SSimCounts& total);
/// Writes the win histogram and each worker's balance curve as an SVG file; false (with
/// errno set) when the file cannot be written.
bool writeSimPlot(const char* path, const SSimSetting& setting, const SSimCounts& total,
                  const std::vector<SSimCounts>& workers);
