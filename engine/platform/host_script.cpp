/*
 * Turns script text into host messages ordered by frame, then hands each to HostReceivers once the
 * Player reaches its frame. Loading reads the file whole, parsing checks each line and keeps the
 * good ones, and play() merges them into a queue that the input-phase hook drains. play() and
 * deliverDue() share that queue and its cursor next_, and they can nest, because a receiver run by
 * a delivery may start another script.
 */
#include "engine/platform/host_script.h"

#include <algorithm>
#include <charconv>
#include "engine/core/log.h"
#include "engine/core/log_excerpt.h"
#include "engine/platform/host_receivers.h"
#include "engine/platform/host_text.h"
#include "engine/platform/regular_file.h"
#include "engine/rt/json_text.h"

namespace kiosa {
namespace {

// The carriage return is included so that trim() also strips it from lines ending in CR LF. A
// newline is not needed, as the parser has already cut the text there.
constexpr std::string_view kSpaces = " \t\r";

std::string_view trim(std::string_view s) {
  const size_t first = s.find_first_not_of(kSpaces);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kSpaces) - first + 1);
}

/// The first word of `s` and the rest, trimmed.
std::pair<std::string_view, std::string_view> splitWord(std::string_view s) {
  // Expects trimmed input: with a leading space the first word would come out empty.
  const size_t end = s.find_first_of(kSpaces);
  if (end == std::string_view::npos) return {s, {}};
  return {s.substr(0, end), trim(s.substr(end))};
}

std::optional<std::string> methodOf(std::string_view kind) {
  if (kind == "callback" || kind == "PlatformCallBack") return std::string("PlatformCallBack");
  if (kind == "event" || kind == "PlatformEventMessage") return std::string("PlatformEventMessage");
  return std::nullopt;
}

std::optional<int64_t> frameOf(std::string_view word) {
  int64_t frame = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), frame);
  // from_chars stops at the first character that is not a digit, so the end check turns away
  // "30x", and an empty word or a number too big for 64 bits sets ec.
  if (ec != std::errc() || end != word.data() + word.size() || frame < 0) return std::nullopt;
  return frame;
}

void report(LogType type, const std::string& source, int lineNumber, const std::string& problem,
            std::string_view line) {
  Log::write(type, "host script " + source + ":" + std::to_string(lineNumber) + ": " + problem + ": " +
                       logExcerpt(line));
}

bool isJson(std::string_view text) {
  try {
    // The parsed value is dropped, since only success matters. Exceptions other than JsonError
    // pass through to the caller.
    rt::parseJson(text);
    return true;
  } catch (const rt::JsonError&) {
    return false;
  }
}

/// Larger than any script written by hand; the file is refused beyond it.
constexpr size_t kMaxScriptBytes = 64u << 20;

}  // namespace

HostScript parseHostScript(std::string_view text, std::string source) {
  HostScript script;
  script.source = std::move(source);
  int lineNumber = 0;
  size_t start = 0;
  while (start <= text.size()) {
    // Without a final newline find() gives npos, which min() turns into the text's end; start then
    // becomes size + 1 and the loop stops. For "a\n" the loop sees one more, empty line at start 2
    // and skips it.
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view raw = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    const std::string_view line = trim(raw);
    if (line.empty() || line.front() == '#') continue;

    const auto [frameWord, afterFrame] = splitWord(line);
    const auto [kindWord, body] = splitWord(afterFrame);
    const std::optional<int64_t> frame = frameOf(frameWord);
    if (!frame) {
      report(LogType::Error, script.source, lineNumber, "the frame is not a whole number of 0 or more", line);
      continue;
    }
    const std::optional<std::string> method = methodOf(kindWord);
    if (!method) {
      report(LogType::Error, script.source, lineNumber, "the kind is neither callback nor event", line);
      continue;
    }
    if (body.empty()) {
      report(LogType::Error, script.source, lineNumber, "the host text is missing", line);
      continue;
    }
    // Comes before the JSON check, so that an oversized text or one with a NUL never reaches the
    // parser.
    if (std::optional<std::string> problem = hostTextProblem(body)) {
      report(LogType::Error, script.source, lineNumber, "the host text is " + *problem + "; skipped", line);
      continue;
    }
    if (!isJson(body))
      report(LogType::Warning, script.source, lineNumber, "the host text is not JSON; sent as written", line);
    script.lines.push_back(HostScriptLine{*frame, *method, std::string(body), lineNumber});
  }
  std::stable_sort(script.lines.begin(), script.lines.end(),
                   [](const HostScriptLine& a, const HostScriptLine& b) { return a.frame < b.frame; });
  return script;
}

std::optional<HostScript> loadHostScript(const std::filesystem::path& file) {
  RegularFileRead read = readRegularFile(file, kMaxScriptBytes);
  if (!read.bytes) {
    Log::error("host script " + file.string() + " cannot be read: " + read.problem);
    return std::nullopt;
  }
  return parseHostScript(*read.bytes, file.string());
}

HostScriptPlayer::HostScriptPlayer(Player& player) : player_(player) {
  // The hook captures this, so the object has to stay at its address until the destructor removes
  // the hook.
  hook_ = player_.addHook(FramePhase::Input, [this] { deliverDue(); });
}

HostScriptPlayer::~HostScriptPlayer() { player_.removeHook(hook_); }

void HostScriptPlayer::play(const HostScript& script, const std::string& receiverObject) {
  // Delivered items must go before the sort, or it could move them behind next_ and send them
  // again. With frames 10, 20, 40 and next_ at 2, adding 30 leaves 30, 40 and next_ at 0.
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(next_));
  next_ = 0;
  for (const HostScriptLine& line : script.lines) queue_.push_back(Item{line, receiverObject});
  std::stable_sort(queue_.begin(), queue_.end(),
                   [](const Item& a, const Item& b) { return a.line.frame < b.line.frame; });
}

void HostScriptPlayer::deliverDue() {
  const int64_t frame = player_.time().frameCount;
  HostReceivers& receivers = player_.system<HostReceivers>();
  // A line for frame 5 added at frame 50 is already due and goes out on the next run of the hook.
  // Both the size and next_ are read afresh each turn because a receiver may change them through
  // play(). The cursor moves on before the delivery, so a nested play() erases the current item
  // instead of keeping it.
  while (next_ < queue_.size() && queue_[next_].line.frame <= frame) {
    // Copied out: a receiver may play another script, which reorders the queue.
    const Item item = queue_[next_++];
    receivers.deliver(item.receiver, item.line.method, item.line.text);
  }
}

bool playHostScriptFile(Player& player, const std::filesystem::path& file, const std::string& receiverObject) {
  std::optional<HostScript> script = loadHostScript(file);
  if (!script) return false;
  player.system<HostScriptPlayer>().play(*script, receiverObject);
  return true;
}

}  // namespace kiosa
