#pragma once
// Opening a window of the window table from game code. A row that is not in the table is the
// window module's Error and nothing is shown.

#include <string>

#include "engine/rt/value.h"

/// True when the row exists and the window is being shown.
bool OpenGameWindow(const std::string& name, const kiosa::rt::Value& userData = {}, const kiosa::rt::Value& otherData = {});
/// True when the window table has the row.
bool HasWindowRow(const std::string& name);
/// The window of the row is open and its object active.
bool IsWindowShown(const std::string& name);
/// The window of the row is open, active and visible.
bool IsWindowVisible(const std::string& name);
/// Hides the newest window of the row, or cancels its load; nothing for a row not in the table.
void CloseGameWindow(const std::string& name);
