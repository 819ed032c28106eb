#!/usr/bin/env bash
# Builds the fuzz targets (clang's libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs each on its seed corpus for a fixed time; a crash fails the run and leaves the input
# that caused it in build/fuzz/crashes/.
# Usage: scripts/fuzz.sh [SECONDS per target, default 30] [TARGET...]   (targets: fuzz/*_fuzz.cpp)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

bash scripts/setup.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
crashes="build/fuzz/crashes"
mkdir -p "$crashes"

# Seeds: the committed ones, plus the packaged content each reader is made for.
seed() {
  local target="$1" corpus="$2"
  cp fuzz/seeds/"${target%_fuzz}"/* "$corpus"/ 2>/dev/null || true
  case "$target" in
    table_fuzz)
      # The first byte chooses the table class (see table_fuzz.cpp).
      local i=0
      for name in tbshop tblevel tbtrial tbwindow tblanguage tbpayment tbmoduleitem tbmoudledialtrun; do
        local file="assets/config/table/$name.json"
        [ -f "$file" ] && { printf "\\$(printf '%03o' "$i")"; head -c 60000 "$file"; } > "$corpus/$name"
        i=$((i + 1))
      done ;;
    template_fuzz) find assets -name '*.prefab.json' -size -60k -exec cp {} "$corpus"/ \; ;;
    wav_fuzz) find assets -name '*.wav' -size -60k -exec cp {} "$corpus"/ \; ;;
    png_fuzz) find assets -name '*.png' -size -60k -exec cp {} "$corpus"/ \; ;;
  esac
}

for target in "${targets[@]}"; do
  corpus="$work/$target"
  mkdir -p "$corpus"
  seed "$target" "$corpus"
  leaks=1
  # These keep the running framework between inputs; its caches are not leaks.
  case "$target" in host_text_fuzz|template_fuzz) leaks=0 ;; esac
  echo "fuzz: $target for ${seconds}s ($(ls "$corpus" | wc -l) seeds)"
  UBSAN_OPTIONS=print_stacktrace=1 "build/fuzz/fuzz/$target" "$corpus" \
    -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -detect_leaks="$leaks" -print_final_stats=1 -artifact_prefix="$crashes/$target-" 2>"$work/$target.log" ||
    { tail -60 "$work/$target.log"; echo "fuzz: $target failed (input in $crashes/)"; exit 1; }
  grep -E '^stat::number_of_executed_units' "$work/$target.log" | sed "s/^/fuzz: $target /" || true
done
echo "fuzz: all ${#targets[@]} targets ran clean"
