# Sourced by format.sh and tidy.sh: the project's C++ files in the given folders.
#
#   source_files FOLDERS_ARRAY_NAME PATTERN...   fills the array `files`
# With no folders given, every layer is covered.

all_layers=(engine commands io cli fuzz packaging ui app)

source_files() {
  local -n chosen=$1
  shift
  [ ${#chosen[@]} -gt 0 ] || chosen=("${all_layers[@]}")
  files=()
  local folder f patterns
  for folder in "${chosen[@]}"; do
    patterns=()
    for p in "$@"; do patterns+=("$folder/$p"); done
    while IFS= read -r f; do
      [ -f "$f" ] && files+=("$f")
    done < <(git ls-files --cached --others --exclude-standard -- "${patterns[@]}")
  done
  return 0
}
