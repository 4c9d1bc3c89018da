// The two charts of a simulation as SVG fragments: the win distribution (share of paid
// spins per bucket of bets, log scale) and the balance of the first blocks' players over
// their spins. Both have axes with ticks, tick labels and axis titles; the HTML page
// inlines them and --plot writes them into one SVG file.
#pragma once

#include "SimBlocks.h"
#include "SimSummary.h"

#include <string>

/// An <svg> element of the win histogram.
std::string winHistogramSvg(const SSimSummary& summary);
/// An <svg> element of the balance curves of run.shownBlocks.
std::string balanceCurvesSvg(const SSimRun& run);
/// Both charts stacked in one standalone SVG document (what --plot writes).
std::string simPlotSvg(const SSimSummary& summary, const SSimRun& run);
/// Text made safe inside XML and HTML.
std::string escapeXml(const std::string& text);
