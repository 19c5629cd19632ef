#!/usr/bin/env bash
# CheckCompletions.sh FILE...: the shell completions given (valgard-srm.bash,
# valgard-srm.zsh, valgard-srm.fish, valgard-editor.bash, ...) load without
# a word on stderr in bash, and answer typed words as a user would see them.
# zsh and fish, where installed, read their scripts without a syntax error.
set -uo pipefail
declare -A bash_file
zsh_files=()
fish_files=()
for f in "$@"; do
    f=$(realpath "$f")
    name=$(basename "$f")
    case $name in
        *.bash) bash_file[${name%.bash}]=$f ;;
        *.zsh) zsh_files+=("$f") ;;
        *.fish) fish_files+=("$f") ;;
    esac
done
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

# Completes the words given (the last one being typed) with the function
# that the script registered for the first word, and prints the answers.
cat > "${TMPDIR:-/tmp}/complete-words.$$" <<'SCRIPT'
complete_words() {
    local spec function
    spec=$(complete -p "$1") || return 1
    function=${spec#*-F }
    function=${function%% *}
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    "$function" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
    printf '%s\n' "${COMPREPLY[@]}"
}
SCRIPT
helper="${TMPDIR:-/tmp}/complete-words.$$"
trap 'rm -f "$helper"' EXIT

for program in "${!bash_file[@]}"; do
    errors=$(bash --norc --noprofile -c "source '${bash_file[$program]}' && complete -p $program >/dev/null" 2>&1) \
        || fail "$program.bash does not register a completion: $errors"
    [[ -z $errors ]] || fail "$program.bash writes to stderr while loading: $errors"
done

# expect PROGRAM WORDS... -- ANSWERS...: every answer is among the offers.
expect() {
    local program=$1 words=() wanted=()
    shift
    while [[ $1 != -- ]]; do words+=("$1"); shift; done
    shift
    wanted=("$@")
    local offered
    offered=$(cd "$scratch" && bash --norc --noprofile -c \
        "source '${bash_file[$program]}'; source '$helper'; complete_words \"\$@\"" complete "${words[@]}" 2>&1)
    for answer in "${wanted[@]}"; do
        grep -qxF -- "$answer" <<<"$offered" || fail "'${words[*]}' does not offer '$answer'; it offers: $(tr '\n' ' ' <<<"$offered")"
    done
}
refuse() {
    local program=$1 words=() unwanted=()
    shift
    while [[ $1 != -- ]]; do words+=("$1"); shift; done
    shift
    local offered
    offered=$(cd "$scratch" && bash --norc --noprofile -c \
        "source '${bash_file[$program]}'; source '$helper'; complete_words \"\$@\"" complete "${words[@]}" 2>&1)
    for answer in "$@"; do
        grep -qxF -- "$answer" <<<"$offered" && fail "'${words[*]}' offers '$answer'"
    done
}
scratch=$(mktemp -d)
trap 'rm -rf "$helper" "$scratch"' EXIT
touch "$scratch/game.srm" "$scratch/notes.txt" "$scratch/slot2.json"

if [[ -n ${bash_file[valgard-srm]:-} ]]; then
    expect valgard-srm valgard-srm "" -- info dump check edit fix-checksums export import diff
    expect valgard-srm valgard-srm e -- edit export
    expect valgard-srm valgard-srm - -- --help --version --catalogue
    expect valgard-srm valgard-srm dump game.srm - -- --slot --json --catalogue --help
    expect valgard-srm valgard-srm dump --slot "" -- 1 2 3
    expect valgard-srm valgard-srm info g -- game.srm
    refuse valgard-srm valgard-srm info "" -- notes.txt
    refuse valgard-srm valgard-srm info - -- --slot --dry-run
    expect valgard-srm valgard-srm import game.srm s -- slot2.json
    expect valgard-srm valgard-srm edit game.srm --dry-run - -- --backup --dry-run --force --slot
    expect valgard-srm valgard-srm edit game.srm f -- funds=
    expect valgard-srm valgard-srm edit game.srm "" -- funds= chara. unit. newgame stock.fill
    expect valgard-srm valgard-srm edit game.srm chara.12.l -- chara.12.lv= chara.12.large= chara.12.leader= chara.12.luk=
    expect valgard-srm valgard-srm edit game.srm unit.3. -- unit.3.place= unit.3.swap=
    expect valgard-srm valgard-srm edit --slot 2 game.srm tarot.1 -- tarot.1=
fi
if [[ -n ${bash_file[valgard-editor]:-} ]]; then
    expect valgard-editor valgard-editor - -- --catalogue --help --version
    expect valgard-editor valgard-editor "" -- game.srm
    refuse valgard-editor valgard-editor "" -- notes.txt
fi

if command -v zsh >/dev/null; then
    for f in "${zsh_files[@]}"; do
        zsh -n "$f" || fail "zsh cannot read $f"
        [[ $(basename "$f") == valgard-srm.zsh ]] || continue
        offered=$(zsh -f -c "source '$f' 2>/dev/null; PREFIX=chara.12.l; _valgard_srm_edit_words; print -l \$reply")
        grep -qxF chara.12.lv= <<<"$offered" || fail "zsh: 'chara.12.l' does not offer chara.12.lv="
    done
fi
if command -v fish >/dev/null; then
    for f in "${fish_files[@]}"; do
        fish --no-execute "$f" || fail "fish cannot read $f"
        [[ $(basename "$f") == valgard-srm.fish ]] || continue
        offered=$(cd "$scratch" && fish --no-config -c "source '$f'; complete -C'valgard-srm edit game.srm chara.12.l'")
        grep -qxF chara.12.lv= <<<"$offered" || fail "fish: 'chara.12.l' does not offer chara.12.lv="
    done
fi
exit $status
