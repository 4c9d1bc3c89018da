// The report of a simulation on stdout, as text for a reader, csv for a spreadsheet (one
// value per row: section, item, field, value) or json for a program. All three print the
// same summary; the speed line and the progress go to stderr, so the report depends only on
// the arguments.
#pragma once

#include "SimOptions.h"
#include "SimSummary.h"

#include <cstdio>
#include <string>

/// Writes the report of `summary` in `format`.
void writeSimReport(std::FILE* out, const SSimSummary& summary, ESimFormat format);

/// Coins as a whole number, percentages and bets with their fixed decimals: the one
/// spelling of each figure, shared by the text report and the HTML page.
std::string formatCoins(double coins);
std::string formatPercent(double percent);
std::string formatBets(double bets);
std::string formatSeconds(double seconds);
