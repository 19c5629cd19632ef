# fish completion for valgard-editor.
complete -c valgard-editor -s h -l help -d 'Show the help'
complete -c valgard-editor -s v -l version -d 'Show the version'
complete -c valgard-editor -l catalogue -x -a '(__fish_complete_directories)' -d 'Read the catalogue texts from the pack in DIR'
complete -c valgard-editor -k -x -a '(__fish_complete_suffix .srm)'
