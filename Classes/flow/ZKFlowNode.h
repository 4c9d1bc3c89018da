// One node of a flow graph: its script words, its plain successors, its conditional
// edges kept in priority order and its dashed edges. Executing a node hands its script
// to the delegate or carries out one of the engine's own "embed." commands.
#pragma once

#include <string>
#include <vector>

class ZKFlow;
class ZKFlowBranchLine;
class ZKFlowBlockLine;

class ZKFlowNode {
public:
    /// Names the node and splits its script cell into the script name and its arguments.
    void init(const std::string& nodeName, const std::string& scriptCell, ZKFlow* owner);

    const std::string& getName() const { return name; }
    /// The first word of the script cell; empty for a node without script.
    const std::string& getScriptName() const { return scriptName; }
    const std::vector<std::string>& getArgs() const { return args; }
    ZKFlow* getFlow() const { return flow; }

    /// Appends a plain (unconditional) successor.
    void addNextNode(ZKFlowNode* node);
    /// Adds a conditional edge in its place: higher priority first, file order kept
    /// among equals.
    void addBranchLine(ZKFlowBranchLine* line);
    /// Appends a dashed edge; only the first one is ever armed.
    void addBlockLine(ZKFlowBlockLine* line);

    /// A copy of the dashed edges, in file order.
    std::vector<ZKFlowBlockLine*> getBlockLine() const { return blockLines; }
    const std::vector<ZKFlowNode*>& getPlainNextNodes() const { return next; }
    const std::vector<ZKFlowBranchLine*>& getBranchLines() const { return branchLines; }
    const std::vector<ZKFlowBlockLine*>& getBlockLines() const { return blockLines; }

    /// Logs the node and runs its script: through the delegate, or as an engine command.
    void execute();
    /// Where a traveller goes on: every plain successor, then the target of the first
    /// conditional edge that judges true (later ones are not judged).
    std::vector<ZKFlowNode*> getNextNodeList();

private:
    void createTimer();
    void killOther();
    void mergeOther();

    std::string name;
    std::string scriptName;
    std::vector<ZKFlowNode*> next;
    std::vector<ZKFlowBranchLine*> branchLines;
    std::vector<ZKFlowBlockLine*> blockLines;
    ZKFlow* flow = nullptr;
    std::vector<std::string> args;
};
