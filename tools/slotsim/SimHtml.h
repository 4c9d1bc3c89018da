// The report as one self-contained HTML page a designer can open and send: the figures of
// the text report in tables, and the two charts inlined as SVG. No script, no link to
// anything outside the file.
#pragma once

#include "SimBlocks.h"
#include "SimSummary.h"

#include <string>

/// The whole page.
std::string simHtmlPage(const SSimSummary& summary, const SSimRun& run);
