#pragma once
// The object layers of a level and which of them meet: bullets hit crowds, bones, the box and the
// ground, and falling bones land on the ground; every other pair passes through.

/// Names "crowd", "bone", "bullet", "ground" and "box" (for content and for the running player's
/// physics) and sets the running player's collision matrix. Safe to call again.
void DefineLevelLayers();
