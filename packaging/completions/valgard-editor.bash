# bash completion for valgard-editor                         -*- shell-script -*-

_valgard_editor()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
    local IFS=$'\n'
    case $prev in
        --catalogue)
            COMPREPLY=($(compgen -d -- "$cur"))
            compopt -o filenames 2>/dev/null
            return ;;
        -h|--help|-v|--version)
            return ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W $'--catalogue\n--help\n--version' -- "$cur"))
        return
    fi
    COMPREPLY=($(compgen -f -X '!*.[sS][rR][mM]' -- "$cur") $(compgen -d -- "$cur"))
    compopt -o filenames 2>/dev/null
}
complete -F _valgard_editor valgard-editor
