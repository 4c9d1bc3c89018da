// The process-wide list of flows: loading .flow files, running flows, delivering
// triggers and freeing discarded travellers once per frame.
//
// Ownership: every flow loaded from a file belongs to the manager for the rest of the
// process (kept in an owning list apart from the listing), so removing a flow only
// unlists it and pointers to it, its nodes and its travellers stay valid; at exit the
// manager frees them all, which keeps leak checkers quiet. A flow appended by pointer
// stays its caller's. Discarded travellers wait in the trash until the next update.
#pragma once

#include "SingletonTemplate.h"

#include <memory>
#include <string>
#include <vector>

class ZKFlow;
class ZKFlowDelegate;
class ZKFlowTraveller;

class ZKFlowMgr : public SingletonTemplate<ZKFlowMgr> {
public:
    ~ZKFlowMgr();
    ZKFlowMgr(const ZKFlowMgr&) = delete;
    ZKFlowMgr& operator=(const ZKFlowMgr&) = delete;

    /// Lists a new flow named `fileName` bound to `delegate`, then loads the package file
    /// into it (a missing or empty file leaves it empty). The manager owns the flow.
    ZKFlow* addFlow(const std::string& fileName, ZKFlowDelegate* delegate);
    /// Appends a flow the caller keeps owning.
    void addFlow(ZKFlow* flow);
    /// The first listed flow with that name and that delegate; null if none.
    ZKFlow* getFlowByName(const std::string& name, ZKFlowDelegate* delegate) const;
    /// Unlists the flow and destroys the timers its travellers own (they could only wake
    /// flows of a delegate that is going away); the flow object stays. Unlisted flows are
    /// ignored.
    void removeFlow(ZKFlow* flow);
    void removeFlowByName(const std::string& name, ZKFlowDelegate* delegate);
    const std::vector<ZKFlow*>& getFlows() const { return flows; }

    /// Starts every listed flow with that name and delegate, in list order.
    void runFlow(const std::string& name, ZKFlowDelegate* delegate);
    /// Delivers a trigger: to the named flow, or with an empty name to every listed flow
    /// of the delegate, in list order.
    void sendMsg(const std::string& flowName, const std::string& trigger, ZKFlowDelegate* delegate);

    /// Keeps a discarded traveller until the next update; the trash owns it.
    void throwToTrash(ZKFlowTraveller* traveller);
    /// Frees the trash and the timers its travellers still own. Does nothing while a
    /// walk is on the stack, since the walking traveller may be in the trash.
    void update(float dt);
    size_t getTrashCount() const { return trash.size(); }

    /// Called around every traveller walk.
    void enterWalk() { ++walkDepth; }
    void leaveWalk() { --walkDepth; }

private:
    friend class SingletonTemplate<ZKFlowMgr>;
    ZKFlowMgr();

    bool isListed(const ZKFlow* flow) const;

    std::vector<ZKFlow*> flows;
    std::vector<ZKFlowTraveller*> trash;
    std::vector<std::unique_ptr<ZKFlow>> loadedFlows;
    int walkDepth = 0;
};
