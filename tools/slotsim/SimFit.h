// Fitting a level's return to a target by one common factor on named table cells
// (--fit T --vary CELLS [--out DIR]), and the curve of the return against that factor
// (--sweep A:B:N --vary CELLS). Every step plays the same run (spins, blocks, seeds) on a
// copy of the tables with the cells scaled, so two steps differ by the factor alone and the
// return moves smoothly with it. The return grows with the factor; the fit keeps the
// factors measured below and above the target and steps between them by the secant
// (bisecting when the secant would land too near an end), extrapolating the same way
// until it has both. It stops within --fit-tolerance points of the target.
#pragma once

#include "SimOptions.h"

/// Runs --fit or --sweep as `options` ask; the exit status (0 done, 1 a failure or no fit).
int runFitOrSweep(const SSimOptions& options);
