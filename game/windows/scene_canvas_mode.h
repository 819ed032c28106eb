#pragma once
// The render mode of the scene window group's canvas: in front of the main camera while the home
// screen shows its three-dimensional backdrop, drawn over everything otherwise.

/// Screen-space-camera mode with the main camera at a plane distance of 1.
void SceneCanvasInFrontOfCamera();
/// Screen-space overlay.
void SceneCanvasOverlay();
