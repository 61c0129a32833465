"""Drawing and sound kit shared by every picture and sound source of the game."""
