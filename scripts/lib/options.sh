# Sourced by the scripts so that each answers --help and refuses what it does not know.
# A script's --help is its header comment.

script_name() { basename "$0"; }

script_help() {
  awk 'NR == 1 { next } /^#/ { sub(/^# ?/, ""); print; next } { exit }' "$0"
}

# For a script that takes no arguments: --help answers, anything else is refused.
no_arguments() {
  (($# == 0)) && return 0
  case $1 in
    -h | --help)
      script_help
      exit 0
      ;;
  esac
  echo "$(script_name): unknown argument \"$1\" (--help says what it takes)" >&2
  exit 2
}

# Sets `jobs` from PELORA_JOBS (else the number of processors), refusing anything but a
# whole number of at least 1.
read_jobs() {
  jobs=${PELORA_JOBS:-$(nproc)}
  if [[ ! $jobs =~ ^[1-9][0-9]*$ ]]; then
    echo "$(script_name): PELORA_JOBS must be a whole number of jobs, not \"$jobs\"" >&2
    exit 2
  fi
}
