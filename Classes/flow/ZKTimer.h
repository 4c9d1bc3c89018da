// Engine timers of the flows: "embed.createTimer" starts one at a traveller's node and,
// once the summed frame times reach its duration, it sends its trigger to every flow of
// its delegate. ZKTimerMgr owns every timer from creation until it fires or its
// traveller is freed.
#pragma once

#include "base/SingletonTemplate.h"

#include <string>
#include <vector>

class ZKFlowDelegate;
class ZKFlowTraveller;

class ZKTimer {
public:
    /// Everything zero, false and empty.
    void init();
    /// Counts from zero towards `seconds`; `triggerName` goes to the flows of `delegate`.
    void start(float seconds, const std::string& triggerName, ZKFlowDelegate* delegate);
    /// Stops counting.
    void stop() { running = false; }
    /// Adds `dt` while running; reaching the duration sets time-up and stops it.
    void update(float dt);

    bool isTimeUp() const { return timeUp; }
    bool isRunning() const { return running; }
    const std::string& getName() const { return name; }
    ZKFlowDelegate* getSender() const { return sender; }
    ZKFlowTraveller* getTraveller() const { return traveller; }
    void setTraveller(ZKFlowTraveller* owner) { traveller = owner; }
    /// Asks the owning traveller, if any, to stop and forget this timer.
    void sendDestroy();

private:
    float duration = 0.0f;
    // Summed in double: float sums of 1/60 s fall short of 1 s, 1.5 s, 2 s ... by a
    // rounding error and would fire a frame late.
    double elapsed = 0.0;
    bool timeUp = false;
    bool running = false;
    std::string name;
    ZKFlowDelegate* sender = nullptr;
    ZKFlowTraveller* traveller = nullptr;
};

class ZKTimerMgr : public SingletonTemplate<ZKTimerMgr> {
public:
    ~ZKTimerMgr();
    ZKTimerMgr(const ZKTimerMgr&) = delete;
    ZKTimerMgr& operator=(const ZKTimerMgr&) = delete;

    /// Creates, starts and lists a timer; the manager owns it.
    ZKTimer* createTimer(float seconds, const std::string& triggerName, ZKFlowDelegate* delegate);
    /// One frame: frees discarded travellers, advances every timer, then sends the
    /// triggers of those that are due, in creation order.
    void update(float dt);
    /// Sends the trigger of the first due timer and destroys it; false when none is due.
    bool checkHasTimeUp();
    /// Detaches `timer` from its traveller, unlists and frees it; an unlisted pointer is
    /// ignored.
    void removeTimer(ZKTimer* timer);
    const std::vector<ZKTimer*>& getTimers() const { return timers; }

private:
    friend class SingletonTemplate<ZKTimerMgr>;
    ZKTimerMgr() = default;

    std::vector<ZKTimer*> timers;
};
