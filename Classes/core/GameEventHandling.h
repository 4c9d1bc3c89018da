// The game's own handling of events, which the event manager runs before every registered
// handler: the events that become host messages, the purchases that switch the ads off and
// the rating prompt's states that need no dialog.
#pragma once

/// Hands the table to the event manager; called at launch, again is harmless.
void addGameEventHandling();
