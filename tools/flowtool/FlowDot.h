// Graphviz DOT text of a loaded flow: nodes with their script words, plain edges solid,
// conditional edges labelled with priority and predicate, dashed edges dashed and
// labelled with their trigger.
#pragma once

#include "flow/ZKFlowFile.h"

#include <string>

/// The whole graph as DOT text.
std::string flowToDot(const SFlowFile& file);
