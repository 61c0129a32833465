#pragma once

// The keys players expect from a desktop slot game, each pressing the button a tap would
// press, so a popup in front takes the key exactly as it would take the tap: Space the spin
// button (or, during automatic spins, their stop button), Up and Down the lines button,
// Left and Right the coins-per-line button. Escape is the back key. M mutes (or unmutes)
// music and sounds together: the profile's music and sound settings, applied to the audio
// the way the launch applies them. Keys reach the room only when one is on screen.
// Used by GameWindow; main thread.
class DesktopShortcuts {
 public:
  enum class Key { Space, Up, Down, Left, Right, Escape, Mute };

  // True when the key did something.
  static bool press(Key key);
  // Both settings off when either is on, else both on.
  static void toggleMute();
  // The profile's music and sound settings applied to the audio engine.
  static void applySoundSettings();
};
