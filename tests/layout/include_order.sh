#!/usr/bin/env bash
# Checks the layer order of the sources against the build: each folder under
# SRC_DIR is the library tess_FOLDER of SRC_DIR/CMakeLists.txt, and a file of
# src/FOLDER/ may include only "FOLDER/..." and the folders its library links,
# directly or through the libraries it links (the DEPS of tess_library):
#   rules < world < engine < persist < edit < graphics < gui < editor < app,
#   with maptool on edit and graphics, beside gui.
# A forward declaration of a class that a header of a folder out of reach
# defines counts as an include of that folder. src/main.cpp and
# src/maptool_main.cpp, the programs, stand above them all. Every breach is
# reported with its file and line; the exit status is 1 then.
set -euo pipefail
src=${1:?usage: include_order.sh SRC_DIR}
cd "$src"
[ -f CMakeLists.txt ] || { echo "$src/CMakeLists.txt: missing, so no layers are known"; exit 1; }

# One line per tess_library call: "library NAME DEP..." (the tess_ deps only).
libraries() {
  tr '\n' ' ' <CMakeLists.txt | grep -oE 'tess_library\([^)]*\)' |
    sed -E 's/^tess_library\(//; s/\)$//' |
    awk '{ printf "library %s", $1
           deps = 0
           for (i = 2; i <= NF; ++i) {
             if ($i == "DEPS") deps = 1
             else if (deps && $i ~ /^tess_/) printf " %s", substr($i, 6)
           }
           printf "\n" }'
}

# "FILE:LINE:TEXT" for includes, column-0 forward declarations, and the
# column-0 class definitions of headers.
sources=$(find . \( -name '*.cpp' -o -name '*.hpp' \) | sed 's#^\./##' | sort)
{
  libraries
  [ -z "$sources" ] || grep -nHE \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*"|^(class|struct)[[:space:]]+[A-Za-z_0-9]+[[:space:]]*;' \
    $sources | sed 's/^/use /' || true
  headers=$(grep -E '\.hpp$' <<<"$sources" || true)
  [ -z "$headers" ] || grep -nHE \
    '^(template[[:space:]]*<[^>]*>[[:space:]]*)?(class|struct)[[:space:]]+[A-Za-z_0-9]+([[:space:]]+final)?[[:space:]]*([{:]|$)' \
    $headers | sed 's/^/define /' || true
} | awk '
  function reach(lib, from,   i, n, d) {
    # every library lib links, itself included, into allowed[from, ...]
    if ((from, lib) in allowed) return
    allowed[from, lib] = 1
    n = split(deps[lib], d, " ")
    for (i = 1; i <= n; ++i) reach(d[i], from)
  }
  function folder_of(file) { if (file ~ /\//) { sub(/\/.*/, "", file); return file } return "" }
  function check(file, line, from, to, what,   how) {
    if (from == "" || (from, to) in allowed) return
    how = (to, from) in allowed ? "a layer above it" : "a layer it does not build on"
    printf "src/%s:%s: %s %s, %s\n", file, line, from, what, how
    bad = 1
  }
  $1 == "library" { layer[$2] = 1; d = ""; for (i = 3; i <= NF; ++i) d = d " " $i; deps[$2] = d; next }
  $1 == "define" {
    text = substr($0, 8); file = text; sub(/:.*/, "", file)
    name = text; sub(/^[^:]*:[^:]*:/, "", name); sub(/^template[^>]*>[[:space:]]*/, "", name)
    sub(/^(class|struct)[[:space:]]+/, "", name); sub(/[^A-Za-z_0-9].*/, "", name)
    defined[name] = defined[name] " " folder_of(file)
    next
  }
  { uses[++n_uses] = substr($0, 5) }
  END {
    bad = 0
    for (l in layer) reach(l, l)
    for (k = 1; k <= n_uses; ++k) {
      text = uses[k]
      file = text; sub(/:.*/, "", file)
      line = text; sub(/^[^:]*:/, "", line); sub(/:.*/, "", line)
      body = text; sub(/^[^:]*:[^:]*:/, "", body)
      from = folder_of(file)
      if (from != "" && !(from in layer)) {
        printf "src/%s:%s: folder %s is not a layer\n", file, line, from
        bad = 1
        continue
      }
      if (body ~ /^[[:space:]]*#/) {
        path = body; sub(/^[^"]*"/, "", path); sub(/".*/, "", path)
        to = folder_of(path)
        if (to == "" || !(to in layer)) {
          printf "src/%s:%s: includes \"%s\", which names no layer folder\n", file, line, path
          bad = 1
        } else {
          check(file, line, from, to, "includes \"" path "\"")
        }
        continue
      }
      # A forward declaration: fine when some reachable folder defines it.
      name = body; sub(/^(class|struct)[[:space:]]+/, "", name); sub(/[^A-Za-z_0-9].*/, "", name)
      m = split(defined[name], owners, " ")
      if (m == 0 || from == "") continue
      ok = 0
      for (j = 1; j <= m; ++j) if ((from, owners[j]) in allowed) ok = 1
      if (!ok) check(file, line, from, owners[1], "declares " name " of " owners[1])
    }
    exit bad
  }
' && echo "include order: every include and declaration of src/ runs down the layers"
