# Shared by scripts/play and scripts/test: install what is missing, then build.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${STACKADE_BUILD_DIR:-$ROOT/build}"

BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libglfw3-dev libgles-dev libegl-dev
  libglm-dev nlohmann-json3-dev libstb-dev libgtest-dev libgmock-dev libbenchmark-dev libopenal-dev python3)

# Installs the Debian packages of the list that are not installed yet.
ensure_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq || true
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# STACKADE_DEBUG_INFO=lines (what CI sets) builds a new folder with line tables only instead
# of full debug information: every report still names its file and line, and the compiler and
# the linker write a fraction of the data. A developer's folder keeps -g.
build() {
  ensure_packages "${BUILD_PACKAGES[@]}"
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    local debug=()
    if [ "${STACKADE_DEBUG_INFO:-full}" = lines ]; then
      debug=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")
    fi
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${debug[@]}" >/dev/null
  fi
  cmake --build "$BUILD_DIR" -j "$(nproc)" "$@"
}

# The sanitizer build: clang with AddressSanitizer and UndefinedBehaviorSanitizer (any
# undefined behaviour stops the program), and the coverage libFuzzer needs, so the tests and
# the fuzzers share one build. Used by scripts/sanitize and scripts/fuzz.
SAN_BUILD_DIR="${STACKADE_SAN_BUILD_DIR:-$ROOT/build-asan}"
# Clang 14 cannot emit the function-type check beside the coverage in a coroutine ("Cannot
# represent a difference across sections"), so that one check of UBSan is left out. Line
# tables are all the sanitizers' stacks need (function, file and line, inlined frames too).
# The game, the front ends and the tests build unoptimised (their objects compile in about a
# third of the time -O1 takes); the engine, where the frames spend their time (physics,
# navigation, the data reader the fuzzers drive), keeps -O1.
SAN_FLAGS="-O0 -gline-tables-only -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize=function -fno-sanitize-recover=all -fsanitize=fuzzer-no-link"
SAN_ENGINE_OPTIONS="-O1"
# LLVM's linker links each of the seven instrumented programs (the game, the tests, five
# fuzzers) in a quarter of the CPU time of the default one.
build_sanitized() {
  ensure_packages "${BUILD_PACKAGES[@]}" clang libclang-rt-14-dev lld
  # Configured on every call, so a change of the flags reaches an existing folder.
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$SAN_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize \
    -DCMAKE_C_FLAGS="$SAN_FLAGS" -DCMAKE_CXX_FLAGS="$SAN_FLAGS" -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DSTACKADE_FUZZ=ON \
    -DSTACKADE_TEST_SUITES="${STACKADE_SAN_SUITES:-}" -DSTACKADE_ENGINE_OPTIONS="$SAN_ENGINE_OPTIONS" >/dev/null
  cmake --build "$SAN_BUILD_DIR" -j "$(nproc)" "$@"
}
# A sanitizer report fails the program; the stack names files and lines.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
