// Event dispatch: immediate, delayed by frame time, re-entrant, and safe against the
// handler list changing in the middle of a walk.
#include "base/EventsManager.h"

#include "engine/time/Scheduler.h"

#include <algorithm>
#include <cstring>

namespace {

void copyCut(char (&target)[128], const char* source)
{
    if (!source) {
        target[0] = '\0';
        return;
    }
    std::strncpy(target, source, sizeof target - 1);
    target[sizeof target - 1] = '\0';
}

// Cleared when the manager is destroyed at process exit, so handlers that outlive it (and
// the manager's own handler base) do not call into a dead object.
bool g_managerAlive = false;

} // namespace

void SEventParameters::setText(const char* source)
{
    copyCut(text, source);
}

IEventsHandler::IEventsHandler(bool registerNow)
{
    if (registerNow) CEventsManager::getInst()->addEventHandler(this);
}

IEventsHandler::~IEventsHandler()
{
    if (g_managerAlive) CEventsManager::getInst()->removeEventHandler(this);
}

CEventsManager::CEventsManager()
    : IEventsHandler(false)
{
    g_managerAlive = true;
    addEventHandler(this);
    // The scheduler hands over the frame time already multiplied by its time scale, so the
    // queue stands still while the application is in the background.
    eng::Scheduler::shared().scheduleUpdate(this, 0, false, [this](float dt) { update(dt); });
}

CEventsManager::~CEventsManager()
{
    g_managerAlive = false;
    eng::Scheduler::shared().unscheduleUpdate(this);
    handlers.clear();
}

void CEventsManager::addEventHandler(IEventsHandler* handler)
{
    if (!handler) return;
    if (std::find(handlers.begin(), handlers.end(), handler) != handlers.end()) return;
    handlers.push_back(handler);
}

void CEventsManager::removeEventHandler(IEventsHandler* handler)
{
    auto it = std::find(handlers.begin(), handlers.end(), handler);
    if (it == handlers.end()) return;
    size_t index = static_cast<size_t>(it - handlers.begin());
    handlers.erase(it);
    // A walk whose next handler sits after the removed one moves back by one slot.
    for (size_t& cursor : cursors)
        if (cursor > index) --cursor;
}

void CEventsManager::addOwnHandling(std::span<const SOwnHandling> table)
{
    for (const std::span<const SOwnHandling>& known : ownHandling)
        if (known.data() == table.data()) return;
    ownHandling.push_back(table);
}

void CEventsManager::onEvent(const char* name, const SEventParameters* params)
{
    // Every event passes these tables (a few per spin): the first letter rules out most
    // rows before a comparison is called.
    for (const std::span<const SOwnHandling>& table : ownHandling) {
        for (const SOwnHandling& own : table) {
            if (own.name[0] == name[0] && std::strcmp(own.name, name) == 0) {
                own.handle(params);
                return;
            }
        }
    }
}

void CEventsManager::dispatchNow(const char* name, const SEventParameters* params)
{
    cursors.push_back(0);
    const size_t depth = cursors.size() - 1;
    while (cursors[depth] < handlers.size()) {
        IEventsHandler* handler = handlers[cursors[depth]];
        ++cursors[depth];
        handler->onEvent(name, params);
    }
    cursors.pop_back();
}

void CEventsManager::dispatchEvent(const char* name, const SEventParameters* params, float delay)
{
    if (!name) return;
    if (delay <= 0.0f) {
        dispatchNow(name, params);
        return;
    }
    SDelayEventParameters entry;
    if (params) entry.params = *params;
    entry.params.text[sizeof entry.params.text - 1] = '\0';
    entry.delay = delay;
    copyCut(entry.name, name);
    delayed.push_back(entry);
}

void CEventsManager::update(float dt)
{
    // Indexes, not iterators: handlers may queue further events while the walk runs, and
    // those are visited in this same walk.
    size_t i = 0;
    while (i < delayed.size()) {
        delayed[i].delay -= dt;
        if (delayed[i].delay < 0.0f) {
            SDelayEventParameters due = delayed[i];
            delayed.erase(delayed.begin() + static_cast<std::ptrdiff_t>(i));
            dispatchNow(due.name, &due.params);
        } else {
            ++i;
        }
    }
}
