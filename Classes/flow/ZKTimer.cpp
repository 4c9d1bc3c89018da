// Flow timers and the per-frame step of the flow engine.
#include "flow/ZKTimer.h"

#include "flow/ZKFlowMgr.h"
#include "flow/ZKFlowTraveller.h"

#include <algorithm>

void ZKTimer::init()
{
    duration = 0.0f;
    elapsed = 0.0;
    timeUp = false;
    running = false;
    name.clear();
    sender = nullptr;
    traveller = nullptr;
}

void ZKTimer::start(float seconds, const std::string& triggerName, ZKFlowDelegate* delegate)
{
    duration = seconds;
    elapsed = 0.0;
    timeUp = false;
    running = true;
    name = triggerName;
    sender = delegate;
}

void ZKTimer::update(float dt)
{
    if (!running) return;
    elapsed += dt;
    if (elapsed >= duration) {
        timeUp = true;
        running = false;
    }
}

void ZKTimer::sendDestroy()
{
    if (traveller) traveller->removeTimer(this);
}

ZKTimerMgr::~ZKTimerMgr()
{
    for (ZKTimer* timer : timers) {
        timer->sendDestroy();
        delete timer;
    }
}

ZKTimer* ZKTimerMgr::createTimer(float seconds, const std::string& triggerName, ZKFlowDelegate* delegate)
{
    ZKTimer* timer = new ZKTimer(); // owned by this manager until removeTimer
    timer->init();
    timer->start(seconds, triggerName, delegate);
    timers.push_back(timer);
    return timer;
}

void ZKTimerMgr::update(float dt)
{
    ZKFlowMgr::getInst()->update(dt);
    // Timers created while triggers go out below join the list after this pass.
    for (ZKTimer* timer : timers) timer->update(dt);
    while (checkHasTimeUp()) {
    }
}

bool ZKTimerMgr::checkHasTimeUp()
{
    auto due = std::find_if(timers.begin(), timers.end(), [](const ZKTimer* timer) { return timer->isTimeUp(); });
    if (due == timers.end()) return false;
    // Destroyed before its trigger goes out, so nothing the resulting walk removes can be
    // the timer in hand.
    const std::string trigger = (*due)->getName();
    ZKFlowDelegate* sender = (*due)->getSender();
    removeTimer(*due);
    ZKFlowMgr::getInst()->sendMsg("", trigger, sender);
    return true;
}

void ZKTimerMgr::removeTimer(ZKTimer* timer)
{
    auto listed = std::find(timers.begin(), timers.end(), timer);
    if (listed == timers.end()) return;
    timers.erase(listed);
    timer->sendDestroy();
    delete timer;
}
