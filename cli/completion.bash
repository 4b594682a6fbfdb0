# bash completion for vexo-cli                              -*- shell-script -*-
# Installed as completions/vexo-cli, which bash-completion loads on the first
# TAB after the command.

_vexo_cli() {
  local cur prev words cword split
  _init_completion -s || return

  # After "--" every argument is a text, and texts have no completion.
  local i
  for ((i = 1; i < cword; i++)); do
    [[ ${words[i]} == -- ]] && return
  done

  if [[ $prev == --separator ]]; then
    # Any byte but a control character will do; these are the usual two.
    mapfile -t COMPREPLY < <(compgen -W '. ,' -- "$cur")
    return
  fi
  if [[ $prev == --input ]]; then
    mapfile -t COMPREPLY < <(compgen -W 'decimal bits bytes-le bytes-be hexfloat' -- "$cur")
    return
  fi
  if [[ $prev == --binary ]]; then
    mapfile -t COMPREPLY < <(compgen -W 'le10 be10 le12 le16' -- "$cur")
    return
  fi
  if [[ $prev == -j || $prev == --jobs ]]; then
    # 0, the default, is one thread per processor; then each count up to that.
    local processors
    processors=$(nproc 2>/dev/null) || processors=1
    mapfile -t COMPREPLY < <(compgen -W "0 $(seq -s ' ' 1 "$processors")" -- "$cur")
    return
  fi
  # No other option takes a value.
  $split && return

  if [[ $cur == -* ]]; then
    local options='--input --binary --separator --bits --hexfloat --exact -j --jobs -h --help --version --'
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
  fi
} &&
  complete -F _vexo_cli vexo-cli

# ex: filetype=sh
