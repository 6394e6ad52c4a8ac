#pragma once
// The game's sound effects by name (files Resources/Sounds/NAME.wav, made by
// tools/sounds/make_sounds.py) and the one way game code starts them: through the engine's
// audio, which counts them in every run and plays them where there is a device.
namespace game::sounds {

inline constexpr const char* kPickUp = "pick_up";        // the player takes a good
inline constexpr const char* kPutDown = "put_down";      // the player hands a good to a machine
inline constexpr const char* kBoxMade = "box_made";      // a package machine delivers a box
inline constexpr const char* kCash = "cash";             // a money bundle reaches the player
inline constexpr const char* kCoinsLand = "coins_land";  // the counter receives the gold
inline constexpr const char* kUnlock = "unlock";         // an unlock area paid and done
inline constexpr const char* kHire = "hire";             // a worker hired
inline constexpr const char* kUpgrade = "upgrade";       // a machine or a track raised a level
inline constexpr const char* kWin = "win";               // the level won
inline constexpr const char* kMusic = "music";           // the quiet loop under the game

// Starts the effect `name`. O(log effects); reads the file on first use.
void Play(const char* name);
// Starts the effect with a short vibration (cashing, an unlock). Same cost.
void PlayWithPulse(const char* name);

}  // namespace game::sounds
