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

build() {
  ensure_packages "${BUILD_PACKAGES[@]}"
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$BUILD_DIR" -j "$(nproc)" "$@"
}

# The sanitizer build: clang with AddressSanitizer and UndefinedBehaviorSanitizer (any
# undefined behaviour stops the program), and the coverage libFuzzer needs, so the tests and
# the fuzzers share one build. Used by scripts/sanitize and scripts/fuzz.
SAN_BUILD_DIR="${STACKADE_SAN_BUILD_DIR:-$ROOT/build-asan}"
# Clang 14 cannot emit the function-type check beside the coverage in a coroutine ("Cannot
# represent a difference across sections"), so that one check of UBSan is left out.
SAN_FLAGS="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize=function -fno-sanitize-recover=all -fsanitize=fuzzer-no-link"
build_sanitized() {
  ensure_packages "${BUILD_PACKAGES[@]}" clang libclang-rt-14-dev
  # Configured on every call, so a change of the flags reaches an existing folder.
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$SAN_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize \
    -DCMAKE_C_FLAGS="$SAN_FLAGS" -DCMAKE_CXX_FLAGS="$SAN_FLAGS" -DSTACKADE_FUZZ=ON \
    -DSTACKADE_TEST_SUITES="${STACKADE_SAN_SUITES:-}" >/dev/null
  cmake --build "$SAN_BUILD_DIR" -j "$(nproc)" "$@"
}
# A sanitizer report fails the program; the stack names files and lines.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
