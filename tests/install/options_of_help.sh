# Sourced by the checks here. options_of_help <command...>: the options the
# command's --help names (-x and --word), one per line, sorted. A bare "--"
# and texts such as "--1" or "-5" are not options.
options_of_help() {
  local help
  help=$("$@" --help) || { echo "options_of_help: $* --help failed" >&2; return 1; }
  options_in_text <<<"$help"
}

# options_in_text < text: the same for any text, for instance a rendered page.
options_in_text() {
  grep -oE '(^|[][ ,(|])(-[a-zA-Z]|--[a-z][a-z-]*)\b' | sed -E 's/^[][ ,(|]//' | sort -u
}
