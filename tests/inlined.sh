# Sourced: inlined FILE prints a scenario with its includes written out in
# place (each relative to the file that includes it), so a stage's marker
# comment is found wherever a room keeps it.
inlined() {
    local line
    while IFS= read -r line; do
        if [[ $line =~ ^include\ (.+)$ ]]; then inlined "$(dirname "$1")/${BASH_REMATCH[1]}"
        else printf '%s\n' "$line"; fi
    done <"$1"
}
