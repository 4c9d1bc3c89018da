// Named events between game objects: a poster names the event, optionally attaches a
// small parameter record and a delay; every registered handler sees every event.
// CEventsManager is the one dispatcher and its own first handler, running the tables of
// events the game hands it at start; the engine scheduler advances its delayed queue once
// per frame.
#pragma once

#include "base/SingletonTemplate.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

/// Parameters of one event, copied by value when the event is queued.
struct SEventParameters {
    int32_t value = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    char text[128] = {};

    /// Copies `source` into `text`, cut to 127 characters.
    void setText(const char* source);
};

/// One queued event waiting for its delay to run out.
struct SDelayEventParameters {
    SEventParameters params;
    float delay = 0.0f;
    char name[128] = {};
};

/// One event the manager handles itself, before any registered handler sees it.
struct SOwnHandling {
    const char* name;
    void (*handle)(const SEventParameters* params);
};

/// Receives every event; registered from construction to destruction when built with true.
class IEventsHandler {
public:
    explicit IEventsHandler(bool registerNow);
    virtual ~IEventsHandler();
    IEventsHandler(const IEventsHandler&) = delete;
    IEventsHandler& operator=(const IEventsHandler&) = delete;

    /// One event; `params` is null for immediate events posted without parameters.
    virtual void onEvent(const char* name, const SEventParameters* params) = 0;
};

class CEventsManager : public SingletonTemplate<CEventsManager>, public IEventsHandler {
public:
    ~CEventsManager() override;

    /// Appends `handler` unless it is already registered.
    void addEventHandler(IEventsHandler* handler);
    /// Unregisters `handler`; one not registered is ignored.
    void removeEventHandler(IEventsHandler* handler);
    /// Posts an event: delay <= 0 dispatches at once with the caller's `params`; a positive
    /// delay queues copies of the name and parameters for a later frame.
    void dispatchEvent(const char* name, const SEventParameters* params = nullptr, float delay = -1.0f);

    /// Adds a table of events the manager handles itself, before every registered handler
    /// (the game's at start: host messages, the ads flag, the rating prompts). A table
    /// already added is ignored; it must outlive the manager.
    void addOwnHandling(std::span<const SOwnHandling> table);
    /// The manager's own handling: the first row of its tables named `name`, if any.
    void onEvent(const char* name, const SEventParameters* params) override;
    /// Advances the delayed queue by the scaled frame time.
    virtual void update(float dt);

    /// Events waiting in the delayed queue.
    size_t pendingCount() const { return delayed.size(); }
    /// Forgets the events waiting for their delay (a game that ends takes them with it).
    void dropPending() { delayed.clear(); }

private:
    friend class SingletonTemplate<CEventsManager>;
    CEventsManager();

    void dispatchNow(const char* name, const SEventParameters* params);

    std::vector<std::span<const SOwnHandling>> ownHandling;
    std::vector<IEventsHandler*> handlers;
    std::vector<SDelayEventParameters> delayed;
    // Dispatch cursors of the walks in progress (outermost first), so a handler removed
    // during a walk shifts the cursors instead of making a walk skip or repeat anyone.
    std::vector<size_t> cursors;
};
