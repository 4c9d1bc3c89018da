# The folders of the game library, bottom to top. A folder includes only from itself, from
# the folders before it and from the engine; cmake/CheckLayers.cmake (the ctest "layers")
# holds every #include of Classes/ to this order.
#   base     shared leaves: singletons, events, the CSV reader, JSON, play counters, scene tools
#   flow     the flow engine that runs the spin sequences
#   widgets  labels, buttons, images, numbers, sounds
#   slot     the reel model, the draws and the payout rule, reading the level through SlotLevel
#   data     tables, profile, journal, DataCenter
#   core     view framework, host bridge, event handling, the game screen's narrow interface
#   dialogs  stores, settings, rating, more games, the hour bonus: opened from screen and map
#   bonus    the feature games, acting on their screen through GameScreenServices
#   screen   the game screen: reels, bars, effects, the fight, GameFlow
#   lobby    the loading screen and the level map
#   app      the application object
set(SLOTS_GAME_LAYERS base flow widgets slot data core dialogs bonus screen lobby app)
