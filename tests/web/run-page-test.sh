#!/bin/sh
# Runs the browser test with the node on PATH. Without one it cannot run, and that is a
# failure with the reason, never a skip.
if ! command -v node >/dev/null 2>&1; then
  echo "the browser test cannot run: node is not installed (./scripts/web prepare installs it)" >&2
  exit 1
fi
exec node "$(dirname "$0")/page.test.mjs" "$@"
