#compdef valgard-editor
# zsh completion for valgard-editor.

_arguments \
  '(- *)'{-h,--help}'[show the help]' \
  '(- *)'{-v,--version}'[show the version]' \
  '--catalogue[read the catalogue texts from the pack in DIR]:catalogue folder:_files -/' \
  '1:save file:_files -g "*.(srm|SRM)(-.)"'
