// The two kinds of edge of a flow graph: a solid edge taken under a condition the
// delegate judges (ZKFlowBranchLine), and a dashed edge that waits for a named trigger
// (ZKFlowBlockLine). Plain unconditional edges are no objects, only a node's next list.
#pragma once

#include <string>
#include <vector>

class ZKFlow;
class ZKFlowNode;

class ZKFlowBranchLine {
public:
    /// Names the edge and splits its script cell: the first word is the condition, the
    /// rest are arguments for the judge.
    void init(const std::string& lineName, const std::string& scriptCell, ZKFlow* owner);
    /// Sets the edge's ends.
    void addNode(ZKFlowNode* fromNode, ZKFlowNode* toNode);

    const std::string& getName() const { return name; }
    ZKFlowNode* getNextNode() const { return to; }
    ZKFlowNode* getFromNode() const { return from; }
    ZKFlow* getFlow() const { return flow; }
    /// The condition word as written, priority brackets included.
    const std::string& getCondition() const { return condition; }
    const std::vector<std::string>& getArgs() const { return args; }
    /// The predicate handed to the delegate: the condition after its first "]".
    std::string getScript() const;
    /// "else" gives -1; otherwise the number after the first "[", or 0 without one.
    int getPriority() const;
    /// "else" is always true; any other predicate is the delegate's to decide.
    bool judge();

private:
    std::string name;
    std::string condition;
    ZKFlowNode* to = nullptr;
    ZKFlowNode* from = nullptr;
    ZKFlow* flow = nullptr;
    std::vector<std::string> args;
};

class ZKFlowBlockLine {
public:
    /// Names the edge; `triggerName` is its whole script cell, unsplit.
    void init(const std::string& lineName, const std::string& triggerName, ZKFlow* owner);
    /// Sets the edge's ends.
    void addNode(ZKFlowNode* fromNode, ZKFlowNode* toNode);

    const std::string& getName() const { return name; }
    /// The trigger that opens the edge.
    const std::string& getScript() const { return trigger; }
    ZKFlowNode* getNextNode() const { return to; }
    ZKFlowNode* getFromNode() const { return from; }
    ZKFlow* getFlow() const { return flow; }
    /// Marks the edge as armed by a traveller; informative only.
    void setListenEnable(bool enable) { listening = enable; }
    bool isListening() const { return listening; }

private:
    std::string name;
    std::string trigger;
    ZKFlowNode* to = nullptr;
    ZKFlowNode* from = nullptr;
    bool listening = false;
    ZKFlow* flow = nullptr;
};
