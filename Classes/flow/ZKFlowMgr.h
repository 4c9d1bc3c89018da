// The process-wide list of flows: loading .flow files, running flows, delivering
// triggers and freeing discarded travellers once per frame.
//
// A game loads its flows against its delegate's vocabulary: a file with structural errors
// (what flowtool check reports as errors) is refused, not listed, and every error is
// logged with its file and row; each word outside the vocabulary is logged and counted once
// per file. Both counts are what a headless run reports as its flows' health.
//
// Ownership: every flow loaded from a file belongs to the manager for the rest of the
// process (kept in an owning list apart from the listing), so removing a flow only
// unlists it and pointers to it, its nodes and its travellers stay valid; at exit the
// manager frees them all, which keeps leak checkers quiet. A flow appended by pointer
// stays its caller's. Discarded travellers wait in the trash until the next update.
#pragma once

#include "base/SingletonTemplate.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class ZKFlow;
class ZKFlowDelegate;
class ZKFlowTraveller;
struct SFlowFile;
struct ZKFlowVocabulary;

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
    /// Loads the package file bound to `delegate` and checks it against `vocabulary`. Null,
    /// with `refusal` saying why (the file, the row and the reason), when the file cannot be
    /// read or has errors; otherwise the flow is listed as addFlow does. The manager owns it.
    ZKFlow* addCheckedFlow(const std::string& fileName, ZKFlowDelegate* delegate, const ZKFlowVocabulary& vocabulary,
                           std::string& refusal);
    /// The same check without listing anything: empty when the file would load, else why not.
    std::string checkFlow(const std::string& fileName, const ZKFlowVocabulary& vocabulary);
    /// Files refused since start or the last reset (each refusal counts).
    int getRefusedFlowCount() const { return refusedFlows; }
    /// Distinct words outside the vocabulary, per file, since start or the last reset.
    int getUnknownWordCount() const { return static_cast<int>(reportedWords.size()); }
    /// Forgets both counts and which words were reported, as a new process would.
    void resetLoadReports();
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
    /// Reads and checks a file into `file`; false, with `refusal` set, when it is refused.
    bool loadChecked(const std::string& fileName, ZKFlowDelegate* delegate, const ZKFlowVocabulary& vocabulary,
                     SFlowFile& file, std::string& refusal);

    std::vector<ZKFlow*> flows;
    std::vector<ZKFlowTraveller*> trash;
    std::vector<std::unique_ptr<ZKFlow>> loadedFlows;
    int walkDepth = 0;
    int refusedFlows = 0;
    std::set<std::pair<std::string, std::string>> reportedWords; // (file, word)
};
