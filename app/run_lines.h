#pragma once
// Lines every run prints about what the player would see: the wallet once start-up is complete,
// and each window of the window table as it opens and closes (the names `state windows` lists).

/// Prints "mergeshoot: wallet gold=G diamond=D".
void printWalletLine();

/// While it lives (from the framework's start), prints "mergeshoot: window opened NAME" and
/// "mergeshoot: window closed NAME".
class WindowLines {
 public:
  WindowLines();
  ~WindowLines();
  WindowLines(const WindowLines&) = delete;
  WindowLines& operator=(const WindowLines&) = delete;
};
