# Sourced by the content tools' wrappers (tools/build-art, tools/build-audio-and-data): each
# names what its steps run, and stops with the Debian package to install instead of a
# Python traceback when something is missing.
content_tools_missing=()

# need_program EXE PACKAGE
need_program() {
  command -v "$1" >/dev/null 2>&1 || content_tools_missing+=("$2 (for $1)")
}

# need_python_module MODULE PACKAGE: in Debian's own Python, which the tools run in.
need_python_module() {
  if [[ ! -x /usr/bin/python3 ]]; then
    content_tools_missing+=("python3 (for /usr/bin/python3)")
  elif ! /usr/bin/python3 -c "import $1" 2>/dev/null; then
    content_tools_missing+=("$2 (for the Python module $1)")
  fi
}

# need_sox_mp3: sox reads and checks the MP3s only with its MP3 format module.
need_sox_mp3() {
  if command -v sox >/dev/null 2>&1 && ! sox -h 2>/dev/null | grep -qw mp3; then
    content_tools_missing+=("libsox-fmt-mp3 (for sox to read .mp3)")
  fi
}

# content_tools_check TOOL: exits 1 with the missing packages, if any.
content_tools_check() {
  if ((${#content_tools_missing[@]})); then
    local -A seen=()
    local unique=()
    for m in "${content_tools_missing[@]}"; do
      [[ -n ${seen[$m]:-} ]] || unique+=("$m")
      seen[$m]=1
    done
    local list
    list=$(printf '%s, ' "${unique[@]}")
    echo "$1: missing ${list%, }" >&2
    echo "$1: install the content tools with: scripts/setup --content" >&2
    exit 1
  fi
}
