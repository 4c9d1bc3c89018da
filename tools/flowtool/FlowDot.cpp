// DOT output of flow graphs. Node identifiers are positions, so any name is safe; every
// label is escaped for DOT's quoted strings.
#include "FlowDot.h"

#include <algorithm>

namespace {

// Writes the graph as text in two passes over the nodes: first a statement for each node, then its
// outgoing edges by kind. Labels are put together from raw text, line breaks included, and go
// through escaped() once, at the end; escaping a part earlier would double its backslashes. Both
// passes get identifiers from nodeId, which ties each edge to the right box even when two nodes
// share a name.
std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        // A quote or backslash gets a backslash in front, while a line break becomes a backslash
        // and an n, which DOT shows as a new line.
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out;
}

std::string words(const std::string& first, const std::vector<std::string>& rest)
{
    std::string text = first;
    for (const std::string& word : rest) text += " " + word;
    return text;
}

std::string nodeId(const ZKFlow& flow, const ZKFlowNode* node)
{
    // The node must belong to this flow; the index is its place in getNodes(), found by a linear
    // search.
    auto found = std::find(flow.getNodes().begin(), flow.getNodes().end(), node);
    return "n" + std::to_string(found - flow.getNodes().begin());
}

} // namespace

std::string flowToDot(const SFlowFile& file)
{
    const ZKFlow& flow = *file.flow;
    std::string dot = "digraph \"" + escaped(file.path) + "\" {\n  node [shape=box, fontname=\"Helvetica\"];\n  edge [fontname=\"Helvetica\"];\n";
    for (const ZKFlowNode* node : flow.getNodes()) {
        std::string label = node->getName();
        const std::string script = words(node->getScriptName(), node->getArgs());
        // Without a script name and arguments the label is the name alone, with no blank second
        // line.
        if (!script.empty()) label += "\n" + script;
        std::string style = node->getScriptName() == "embed.start" ? ", style=bold" : node->getScriptName() == "end" ? ", style=rounded" : "";
        dot += "  " + nodeId(flow, node) + " [label=\"" + escaped(label) + "\"" + style + "];\n";
    }
    for (const ZKFlowNode* node : flow.getNodes()) {
        const std::string from = nodeId(flow, node);
        for (const ZKFlowNode* next : node->getPlainNextNodes()) dot += "  " + from + " -> " + nodeId(flow, next) + ";\n";
        for (const ZKFlowBranchLine* line : node->getBranchLines()) {
            // An "else" edge shows no priority; others read like "[2] word arg".
            const std::string label = line->getCondition() == "else"
                                          ? std::string("else")
                                          : "[" + std::to_string(line->getPriority()) + "] " + words(line->getScript(), line->getArgs());
            dot += "  " + from + " -> " + nodeId(flow, line->getNextNode()) + " [label=\"" + escaped(label) + "\"];\n";
        }
        for (const ZKFlowBlockLine* line : node->getBlockLines()) {
            dot += "  " + from + " -> " + nodeId(flow, line->getNextNode()) + " [style=dashed, label=\"" + escaped(line->getScript()) + "\"];\n";
        }
    }
    dot += "}\n";
    return dot;
}
