# Shared start of the command-line checks, sourced with the script's arguments:
# strict mode, the dump reader on the Python path, the binary under test from
# the first argument and a scratch folder that goes at exit.
set -euo pipefail
export PYTHONPATH="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)${PYTHONPATH:+:$PYTHONPATH}"
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# A profile whose player agreed and gave an age earlier, so no panel covers the
# play buttons.
agreed_profile() {
  mkdir -p "$1"
  echo '{"AgreeCount_01": 1, "CheckOldSavedFiles_01": 1, "PlayerAge": 30}' > "$1/settings.json"
}
