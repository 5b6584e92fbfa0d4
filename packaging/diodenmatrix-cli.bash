# bash completion for diodenmatrix-cli: its commands, each command's options, the names the
# radio options take (the raster names of the mode chosen so far), and the files an option reads
# or writes.

# Folders, and the files whose ending (in any case) is one of the given ones.
_diodenmatrix_cli_files() {
    compopt -o filenames 2>/dev/null
    local name names ending
    mapfile -t names < <(compgen -f -- "$cur")
    COMPREPLY=()
    for name in "${names[@]}"; do
        if [[ -d $name ]]; then
            COMPREPLY+=("$name")
            continue
        fi
        for ending in "$@"; do
            [[ ${name,,} == *."$ending" ]] && COMPREPLY+=("$name") && break
        done
    done
}

_diodenmatrix_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    # "--modus=kf81": bash splits at the "=".
    if [[ $cur == = ]]; then
        cur=
    elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi

    # As the program reads the words: options that take a value skip it, the first plain word
    # is the command (or the calculation's first field), and nothing after "--" is an option.
    local command= plain=0 ended=0 modus= i word
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        [[ ${COMP_WORDS[i + 1]:-} == = ]] && ((i + 2 < COMP_CWORD)) && {
            [[ $word == --modus ]] && modus=${COMP_WORDS[i + 2]}
            ((i += 2))
            continue
        }
        case $word in
        --) ended=1 ;;
        --modus)
            modus=${COMP_WORDS[i + 1]:-}
            ((i++))
            ;;
        --raster | --zf | --relais | --separator | --from | --to | --step | --output | --channels | \
            --columns)
            ((i++))
            ;;
        -?*) ;;
        *)
            if ((plain == 0)); then
                case $word in
                decode | table | export | book) command=$word ;;
                esac
            fi
            plain=1
            ;;
        esac
        ((ended)) && break
    done

    if ((!ended)); then
        case $prev in
        --modus)
            COMPREPLY=($(compgen -W '0 1 2 2m 70cm kf81 kf83' -- "$cur"))
            return
            ;;
        --raster)
            case ${modus,,} in
            1 | 2 | kf81 | kf83) COMPREPLY=($(compgen -W '0 1 5 6.25' -- "$cur")) ;;
            *) COMPREPLY=($(compgen -W '0 1 12.5 20' -- "$cur")) ;;
            esac
            return
            ;;
        --zf)
            COMPREPLY=($(compgen -W '0 1 21.4 10.7' -- "$cur"))
            return
            ;;
        --relais)
            COMPREPLY=($(compgen -W '0 1 2 3 4 kein -0.6 -4.6 -9.8 -7.6' -- "$cur"))
            return
            ;;
        --separator)
            COMPREPLY=($(compgen -W ', .' -- "$cur"))
            return
            ;;
        --output)
            # The sheet's format follows the ending; the channel book is always a PDF.
            if [[ $command == book ]]; then
                _diodenmatrix_cli_files pdf
            else
                _diodenmatrix_cli_files svg pdf png
            fi
            return
            ;;
        --channels)
            # Channel lists: text lists and tables (CHIRP, spreadsheets, table --csv).
            _diodenmatrix_cli_files txt csv
            return
            ;;
        --from | --to | --step | --columns)
            return
            ;;
        esac
    fi

    if [[ $cur == -* ]] && ((!ended)); then
        local options
        case $command in
        decode) options='--modus --zf --relais --separator --json --help' ;;
        table)
            options='--from --to --step --channels --columns --modus --raster --zf --relais'
            options+=' --separator --csv --help'
            ;;
        export) options='--output --modus --raster --zf --relais --separator --help --' ;;
        book)
            options='--output --channels --columns --modus --raster --zf --relais --separator'
            options+=' --help --'
            ;;
        *) options='--modus --raster --zf --relais --separator --json --help --version --' ;;
        esac
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi

    if ((plain == 0 && !ended)); then
        COMPREPLY=($(compgen -W 'decode table export book' -- "$cur"))
    fi
}

complete -F _diodenmatrix_cli diodenmatrix-cli
