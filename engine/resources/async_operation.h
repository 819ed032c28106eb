#pragma once
// An operation that completes in a later frame: asset requests and scene loads and unloads.
// Progress runs from 0 to 1; completion handlers run once, through the engine's exception
// boundary, in the frame the operation completes. An operation never completes inside the call
// that started it.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/guard.h"

namespace kiosa {

template <class Self>
class AsyncOperation {
 public:
  using Handler = std::function<void(Self&)>;

  AsyncOperation() = default;
  AsyncOperation(const AsyncOperation&) = delete;
  AsyncOperation& operator=(const AsyncOperation&) = delete;

  bool isDone() const { return done_; }
  float progress() const { return progress_; }
  /// Done without an error.
  bool succeeded() const { return done_ && error_.empty(); }
  /// Why it failed; empty while running and after a success.
  const std::string& error() const { return error_; }

  /// Runs `handler` when the operation completes, or at once when it already has.
  void onCompleted(Handler handler) {
    if (done_) {
      guarded(where(), [&] { handler(self()); });
      return;
    }
    handlers_.push_back(std::move(handler));
  }

 protected:
  ~AsyncOperation() = default;

  void setProgress(float p) { progress_ = p; }
  void complete(std::string error) {
    if (done_) return;
    done_ = true;
    progress_ = 1;
    error_ = std::move(error);
    std::vector<Handler> handlers = std::move(handlers_);
    handlers_.clear();
    for (Handler& h : handlers) guarded(where(), [&] { h(self()); });
  }
  /// Drops the handlers without running them (the engine shut down with the operation running).
  void abandon() { handlers_.clear(); }

 private:
  Self& self() { return static_cast<Self&>(*this); }
  static const char* where() { return Self::kCompletionCall; }

  std::vector<Handler> handlers_;
  std::string error_;
  float progress_ = 0;
  bool done_ = false;
};

}  // namespace kiosa
