// The game's side of a running flow: the flow engine hands every node's script and every
// conditional edge's predicate to this interface and knows nothing of what they mean.
#pragma once

#include <string>
#include <vector>

class ZKFlowDelegate {
public:
    /// Carries out one node's script with the node's arguments.
    virtual void runScript(const char* scriptName, std::vector<std::string>& args) = 0;
    /// Decides one conditional edge: true takes it.
    virtual bool judgeScript(const char* scriptName, std::vector<std::string>& args) = 0;

protected:
    // Flows only point at their delegate; nothing deletes one through this interface.
    ~ZKFlowDelegate() = default;
};
