#pragma once
// The game's own texts for the notices a player must read (fmt patterns, {0}, {1}... in order).
namespace BV::GameTexts {

// {0}: why the save could not be written.
inline constexpr const char* kProgressNotSaved = "progress not saved: {0}";
// {0}: the level's name or ID, {1}: why it could not be loaded, {2}: the level played instead.
inline constexpr const char* kLevelNotLoaded = "level {0} could not be loaded ({1}); playing {2}";
// {0}: the level's name or ID, {1}: why: nothing else could be loaded either.
inline constexpr const char* kNoLevelLoads = "level {0} could not be loaded ({1})";
// {0}: the name of the missing start-up object.
inline constexpr const char* kNoAppObject = "the game cannot start: the start-up object {0} is missing";
// {0}: why the save could not be read, {1}: where the copies that could not be read lie.
inline constexpr const char* kProgressReset =
    "progress was reset: the save could not be read ({0}); the copies are kept as {1}";

}  // namespace BV::GameTexts
